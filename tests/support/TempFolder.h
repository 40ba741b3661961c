#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace hexalume::testing {

// A fresh, empty folder of its own under the system's temporary folder: test
// cases run at once in processes of their own, and several builds share the
// machine, so a fixed name would be shared and removed under another's feet.
// Empty when it cannot be made.
inline std::filesystem::path MakeUniqueTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a folder like " << pattern;
        return {};
    }
    return pattern;
}

// Makes a fresh, unique folder the working directory for its lifetime, since
// the game's files are all relative to it; the folder is removed afterwards.
class TempWorkingFolder {
  public:
    TempWorkingFolder() : m_previous(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexalume-test-XXXXXX");
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::filesystem::current_path(m_folder);
    }
    ~TempWorkingFolder() {
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    TempWorkingFolder(const TempWorkingFolder&) = delete;
    TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder; }

  private:
    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
};

// A fixture running each test in such a folder.
class InTempFolder : public ::testing::Test {
  protected:
    void SetUp() override { m_folder.emplace(); }
    void TearDown() override { m_folder.reset(); }

    const std::filesystem::path& Folder() const { return m_folder->Path(); }

  private:
    std::optional<TempWorkingFolder> m_folder;
};

}  // namespace hexalume::testing
