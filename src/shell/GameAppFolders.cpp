#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wx/image.h>

#include "dialogs/ImageProvider.h"
#include "dialogs/MessageDialog.h"
#include "platform/UserRootLock.h"
#include "shell/GameApp.h"

namespace hexalume {

namespace {

// Compiled in from the install prefix by the build.
#ifndef HEXALUME_INSTALLED_DATA_DIR
#error "HEXALUME_INSTALLED_DATA_DIR names the installed data folder"
#endif
constexpr const char* kInstalledDataFolder = HEXALUME_INSTALLED_DATA_DIR;
constexpr const char* kMediaRegistryFile = "gstreamer-registry.bin";

}  // namespace

bool GameApp::SettleFolders() {
    m_folders = platform::ResolveGameFolders(platform::ReadFolderFacts(kInstalledDataFolder));
    // The notices below are pictures of the data folder too.
    ImageProvider::Get().SetRoot(wxString::FromUTF8(m_folders.DataFolder("Images")));
    platform::FolderProblem problem;
    if (!platform::CreateUserRoot(m_folders, problem)) {
        return RefuseStart(MessageKind::NoUserFolder, problem);
    }
    m_userRootLock = std::make_unique<platform::UserRootLock>();
    switch (m_userRootLock->Take(m_folders.userRoot, problem)) {
        case platform::UserRootLock::Outcome::Held:
            break;
        case platform::UserRootLock::Outcome::HeldByOther:
            return RefuseStart(MessageKind::AlreadyRunning, problem);
        case platform::UserRootLock::Outcome::Unwritable:
            return RefuseStart(MessageKind::NoUserFolder, problem);
        case platform::UserRootLock::Outcome::NoLocking:
            // Refusing to start would leave the game unplayable on such a file system.
            std::fprintf(stderr,
                         "hexalume: %s: cannot lock (%s); a second copy would not be noticed\n",
                         problem.folder.c_str(), problem.reason.c_str());
            break;
    }
    if (!platform::CreateUserFolders(m_folders.userRoot, problem)) {
        return RefuseStart(MessageKind::NoUserFolder, problem);
    }
    if (!m_folders.InGameFolder()) {
        // Every file of the player is named relative to the working folder.
        if (::chdir(m_folders.userRoot.c_str()) != 0) {
            return RefuseStart(MessageKind::NoUserFolder,
                               {m_folders.userRoot, std::strerror(errno)});
        }
        // The movies' media library keeps a cache of its plugins, by default in the
        // user's cache folder; the installed game writes nothing outside its own folder.
        const std::string registry = m_folders.userRoot + "/" + kMediaRegistryFile;
        ::setenv("GST_REGISTRY", registry.c_str(), 0);
        if (::access(m_folders.DataFolder("Images").c_str(), R_OK | X_OK) != 0) {
            std::fprintf(stderr, "hexalume: %s: the game's pictures are missing (%s)\n",
                         m_folders.DataFolder("Images").c_str(), std::strerror(errno));
        }
    }
    return true;
}

bool GameApp::RefuseStart(MessageKind kind, const platform::FolderProblem& problem) {
    std::fprintf(stderr, "hexalume: %s: %s\n", problem.folder.c_str(), problem.reason.c_str());
    wxInitAllImageHandlers();
    ShowStartupNotice(kind, wxString::FromUTF8(problem.folder), wxString::FromUTF8(problem.reason));
    return false;
}

}  // namespace hexalume
