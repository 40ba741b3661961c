#include "shell/GameApp.h"

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>

#include "dialogs/ImageDialog.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/MainMenu.h"
#include "lobby/IngameChat.h"
#include "lobby/NetworkDialog.h"
#include "media/SdlAudioBackend.h"
#include "media/SoundPlayer.h"
#include "net/session/NetworkSession.h"
#include "opponent/ComputerOpponent.h"
#include "platform/AnimatedCursor.h"
#include "platform/Platform.h"
#include "platform/QuitSignals.h"
#include "platform/UserRootLock.h"
#include "rules/Match.h"
#include "rules/SavedGameCheck.h"
#include "rules/files/FileMatchStorage.h"
#include "rules/files/SavedGameFiles.h"
#include "screen/MainFrame.h"
#include "screen/RackWindow.h"
#include "screen/ScreenMatch.h"
#include "shell/CommandLine.h"
#include "shell/MatchSetup.h"
#include "shell/NetworkTrace.h"
#include "shell/ShellFrame.h"
#include "shell/TimingReport.h"

namespace hexalume {

namespace {

const char* const kNormalCursorFile = "Cursor/cursor1.ani";
const char* const kPressedCursorFile = "Cursor/cursor2.ani";
const char* const kTimeLimitFile = "hltl.ini";

// How often the GUI thread looks for a quit signal, and for dialogs a quit waits for.
constexpr int kQuitPollMs = 100;

}  // namespace

// The modal dialogs open now, innermost last, so that a quit signal can end them in order.
class GameApp::OpenDialogs : public wxModalDialogHook {
  public:
    wxDialog* Innermost() const { return m_open.empty() ? nullptr : m_open.back(); }

  protected:
    int Enter(wxDialog* dialog) override {
        m_open.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
    }

  private:
    std::vector<wxDialog*> m_open;
};

void GameApp::MarkProcessStart() {
    TimingReport::MarkProcessStart();
}

GameApp::GameApp() : m_quitPoll(this), m_warmUp(this) {}

GameApp::~GameApp() = default;

void GameApp::OnInitCmdLine(wxCmdLineParser& parser) {
    DescribeCommandLine(parser);
}

bool GameApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    m_options = ReadCommandLine(parser);
    // The log is the first file written, in the player's folder.
    if (!SettleFolders()) {
        return false;
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(argv[i].utf8_string());
    }
    std::string error;
    if (!WriteStartupLog(kStartupLogFileName, BuildStartupLog(arguments, m_options), error)) {
        std::fprintf(stderr, "hexalume: cannot create %s: %s\n", kStartupLogFileName,
                     error.c_str());
        return false;
    }
    return true;
}

bool GameApp::OnInit() {
    // Before anything else: "kill" and Ctrl+C end the program as "Exit" does.
    platform::InstallQuitSignals();
    m_openDialogs = std::make_unique<OpenDialogs>();
    m_openDialogs->Register();
    Bind(wxEVT_TIMER, &GameApp::OnQuitPoll, this, m_quitPoll.GetId());
    Bind(wxEVT_TIMER, &GameApp::OnWarmUp, this, m_warmUp.GetId());
    m_quitPoll.Start(kQuitPollMs);

    m_options.hostRequested = false;
    m_options.joinRequested = false;
    if (!wxApp::OnInit()) {
        return false;
    }
    m_introFinished = false;
    wxInitAllImageHandlers();
    // Worker threads decode the menu's pictures, then the game screen's, while this
    // thread goes on with the files and the windows.
    ImageProvider& images = ImageProvider::Get();
    images.Prefetch(MainMenu::Pictures());
    ReadTimeLimitFile(m_folders.DataFolder("Data") + kTimeLimitFile, m_timeLimits);
    if (!ReadSettings(kSettingsFileName, m_settings)) {
        m_settings = Settings{};
    }
    images.Prefetch(MainFrame::Pictures(m_settings.design));
    // The cursor files are decoded beside the windows; the cursors are made after them.
    const std::string cursors = m_folders.DataFolder("Images");
    m_cursorFrames = std::async(std::launch::async, [cursors] {
        return std::make_pair(platform::AnimatedCursor::Decode(cursors + kNormalCursorFile),
                              platform::AnimatedCursor::Decode(cursors + kPressedCursorFile));
    });
    // Without the intro the sound device is needed as soon as the menu shows: it opens
    // meanwhile. During the movies it would sit beside their sound; it opens after them.
    const bool skipIntro = m_options.hostRequested || m_options.joinRequested || m_options.noIntro;
    if (skipIntro) {
        m_audio = std::make_unique<SdlAudioBackend>();
    }
    SetWidgetHost(this);
    Bind(wxEVT_IDLE, &GameApp::OnIdle, this);

    m_shell = new ShellFrame(*this);
    LoadCursors();
    SetTopWindow(m_shell);
    m_cursor->SetTarget(m_shell);
    if (m_shell->DisplayTooSmall()) {
        m_settings.changeDisplayMode = true;
    }
    if (m_settings.changeDisplayMode) {
        m_shell->ApplyDisplayMode(true);
    }
    m_started = true;
    // Hosting or joining skips the movies; the lobby opens over the menu at once (StartShell).
    m_shell->StartIntro(skipIntro);
    return true;
}

void GameApp::LoadCursors() {
    auto [normalFrames, pressedFrames] = m_cursorFrames.get();
    platform::AnimatedCursor normal;
    platform::AnimatedCursor pressed;
    normal.Load(std::move(normalFrames));
    pressed.Load(std::move(pressedFrames));
    m_cursor = std::make_unique<platform::CursorAnimator>(std::move(normal), std::move(pressed));
}

void GameApp::StartShell() {
    if (m_match) {
        return;
    }
    m_sound = std::make_unique<SoundPlayer>(
        m_audio ? std::move(m_audio) : std::make_unique<SdlAudioBackend>(), m_settings,
        m_folders.DataFolder("Sfx"), m_folders.DataFolder("Music"));

    m_introFinished = true;
    SetPointerHidden(false);
    m_shell->PaintBlack();

    m_match = std::make_unique<ScreenMatch>(
        m_options.seed ? *m_options.seed : platform::TickCount(), m_timeLimits);
    // Undo snapshots, highscores, profiles and last players are files of the game folder.
    m_match->SetStorage(std::make_unique<FileMatchStorage>());
    ConfigureNewMatch(*m_match, m_settings, m_options, platform::UserName());
    m_match->SetSoundListener(m_sound.get());
    m_opponent = std::make_unique<ComputerOpponent>();
    m_match->SetComputerPlayer(m_opponent.get());
    m_sound->AttachRandom(&m_match->Rng());
    CreateNetworkSession();
    if (m_options.trace) {
        m_trace = std::make_unique<NetworkTrace>(*this);
    }
    m_match->NewMatch();
    if (MainFrame* screen = m_shell->ExistingGameScreen()) {
        AttachGameScreen(*screen);
    }

    ShowMainMenu(true);
    m_shell->SetFocus();
    m_shell->Menu()->SetFocus();
    m_sound->SetReady(true);

    if (m_options.reportTiming) {
        const std::string movies =
            wxString::Format(", %d intro movies started", m_shell->IntroMoviesStarted())
                .utf8_string();
        m_timing.Milestone("main menu", movies.c_str());
    }
    MakeGameScreenAfterMenuPaint();
    ScheduleAutoQuit();
    // Hosting or joining from the command line: the lobby opens at once.
    if (m_options.hostRequested || m_options.joinRequested) {
        CallAfter([this] { RunLobby(); });
    }
}

void GameApp::AttachGameScreen(MainFrame& screen) {
    if (!m_match) {
        return;  // StartShell attaches it
    }
    screen.SetSoundListener(m_sound.get());
    screen.SetAnimationSpeed(m_settings.animationSpeed);
    // The screen shows the match as it stands: the views bind to it and are laid out.
    m_match->AttachScreen(&screen);
    ConnectSessionToScreen(screen);
    if (m_options.reportTiming) {
        screen.Bind(wxEVT_PAINT, &GameApp::OnGameScreenPaint, this);
    }
}

void GameApp::OnGameScreenPaint(wxPaintEvent& event) {
    event.Skip();
    CallAfter([this] { m_timing.GameScreenPainted(); });
}

void GameApp::MakeGameScreenAfterMenuPaint() {
    // The menu's first picture goes to the display before the game screen, which the
    // menu does not show, is made (unless something asks for the screen sooner).
    MainMenu* menu = m_shell->Menu();
    menu->Bind(wxEVT_PAINT, &GameApp::OnFirstMenuPaint, this);
}

void GameApp::OnFirstMenuPaint(wxPaintEvent& event) {
    event.Skip();
    m_shell->Menu()->Unbind(wxEVT_PAINT, &GameApp::OnFirstMenuPaint, this);
    CallAfter([this] {
        if (m_options.reportTiming) {
            m_timing.Milestone("main menu painted");
        }
        if (m_shell) {
            m_shell->GameScreen();
            // Through the event loop, so that input and a due quit come first.
            m_warmUp.StartOnce(1);
        }
    });
}

void GameApp::OnWarmUp(wxTimerEvent&) {
    MainFrame* screen = m_shell ? m_shell->ExistingGameScreen() : nullptr;
    if (m_quitting || screen == nullptr || screen->IsShown()) {
        return;
    }
    // Drawn once where nobody sees it: the fonts of its texts and the first drawing of
    // its pictures then cost nothing at the first switch to the game screen (they took
    // some 40 ms there).
    MakeBackdrop(*screen, wxGetDisplaySize(), false);
}

void GameApp::ScheduleAutoQuit() {
    if (m_options.autoQuitMs <= 0) {
        return;
    }
    m_autoQuit = std::make_unique<wxTimer>();
    m_autoQuit->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { QuitProgram(); });
    m_autoQuit->StartOnce(static_cast<int>(m_options.autoQuitMs));
}

bool GameApp::ShowMainMenu(bool toMenu) {
    MainMenu* menu = m_shell->Menu();
    menu->UpdateForNetworkGame();
    if (toMenu) {
        if (m_match) {
            m_match->SetQuitRequest(false);
            if (m_match->IsTutorial()) {
                if (!m_shell->GameScreen()->Ask(MessageKind::TutorialBreak)) {
                    return false;
                }
                menu->SetResumeEnabled(false);
                m_match->LeaveTutorial();
            }
            if (m_match->IsMatchOver()) {
                menu->DisableSaveGame();
            }
        }
        m_shell->PaintBlack();
        if (MainFrame* screen = m_shell->ExistingGameScreen()) {
            screen->Hide();
        }
        menu->Show();
        if (m_sound) {
            m_sound->SetMusicMode(SoundPlayer::kMusicModeMenu, true);
        }
        menu->SetFocus();
        return true;
    }
    MainFrame* screen = m_shell->GameScreen();
    if (m_options.reportTiming && !screen->IsShown()) {
        m_timing.SwitchBegins();
    }
    m_shell->PaintBlack();
    screen->Show();
    menu->Hide();
    if (m_sound) {
        m_sound->SetMusicMode(SoundPlayer::kMusicModeGame, true);
    }
    screen->SetFocus();
    return true;
}

void GameApp::SetMusicVolume(int volume) {
    if (ApplyVolume(volume, m_settings.musicVolume) && m_sound) {
        m_sound->SetMusicVolume(m_settings.musicVolume * 0.01);
    }
}

void GameApp::SetEffectsVolume(int volume) {
    ApplyVolume(volume, m_settings.effectsVolume);
}

void GameApp::SetPointerHidden(bool hidden) {
    if (m_cursor) {
        m_cursor->SetHidden(hidden);
    }
}

void GameApp::OnShellDestroyed() {
    if (m_match) {
        m_match->AttachScreen(nullptr);
    }
    if (m_cursor) {
        m_cursor->SetTarget(nullptr);
    }
    if (m_autoQuit) {
        m_autoQuit->Stop();
    }
    m_shell = nullptr;
}

void GameApp::OnQuitPoll(wxTimerEvent&) {
    if (m_quitting || platform::QuitSignalReceived() != 0) {
        m_quitting = true;
        ContinueQuitting();
    }
}

void GameApp::OnIdle(wxIdleEvent& event) {
    // The application's idle step runs before the game screen's, which polls the match.
    if (m_sound) {
        m_sound->Tick();
    }
    if (m_trace) {
        m_trace->Step();
    }
    event.Skip();
}

int GameApp::OnExit() {
    m_quitPoll.Stop();
    if (m_openDialogs) {
        m_openDialogs->Unregister();
        m_openDialogs.reset();
    }
    if (m_match) {
        m_settings = hexalume::LiveSettings(m_settings, *m_match);
    }
    // Written only once the program has really started: a start that ended
    // at the command line must not touch a player's settings file.
    if (m_started) {
        WriteSettings(kSettingsFileName, m_settings);
    }
    m_autoQuit.reset();
    if (m_match) {
        m_match->SetObserver(nullptr);
    }
    m_trace.reset();
    if (MainFrame* screen = m_shell ? m_shell->ExistingGameScreen() : nullptr) {
        screen->SetIdleStep(nullptr);
    }
    m_session.reset();
    m_match.reset();
    m_sound.reset();
    m_audio.reset();
    SetWidgetHost(nullptr);
    m_cursor.reset();
    return wxApp::OnExit();
}

void GameApp::PlayEffect(int soundCode) {
    if (m_sound) {
        m_sound->Play(soundCode);
    }
}

void GameApp::SetPointer(bool pressed) {
    if (m_cursor) {
        m_cursor->SetPressed(pressed);
    }
}

void GameApp::ShowGameScreen() {
    ShowMainMenu(false);
}

bool GameApp::IsMatchOver() const {
    return m_match && m_match->IsMatchOver();
}

bool GameApp::HasTimeLimit() const {
    return m_match && m_match->HasTimeLimit();
}

void GameApp::StartTurnClock() {
    // A network match's clock never stopped for the menu (the game screen leaves it
    // running), so there is nothing to start again.
    if (m_match && !m_match->IsNetworkMatch()) {
        m_match->StartTurnClock(m_match->CurrentSeat());
    }
}

void GameApp::ResetTurnClocks() {
    if (m_match) {
        m_match->ResetTurnClocks();
    }
}

void GameApp::StopTurnClocks() {
    if (m_match) {
        m_match->HaltTurnClock();
    }
}

bool GameApp::AskNamesSetting() const {
    return m_match ? m_match->AskNames() : m_settings.askNames;
}

std::vector<int> GameApp::HumanSeats() const {
    std::vector<int> seats;
    for (int seat = 0; m_match && seat < m_match->SeatCount(); ++seat) {
        if (m_match->SeatKind(seat) == 0) {
            seats.push_back(seat);
        }
    }
    return seats;
}

wxString GameApp::SeatName(int seat) const {
    if (!m_match || !m_match->IsSeat(seat)) {
        return wxString();
    }
    return wxString::FromUTF8(m_match->SeatName(seat));
}

void GameApp::SetSeatName(int seat, const wxString& name) {
    if (m_match) {
        m_match->SetSeatName(seat, name.utf8_string());
    }
}

void GameApp::StartNewMatch() {
    if (!m_match) {
        return;
    }
    // The new match lays the game screen out; in solo mode rack 0 shows its undo button.
    if (!m_match->LeaveTutorial()) {
        m_match->NewMatch();
    }
}

bool GameApp::SaveMatchTo(const std::string& path) {
    return m_match && SaveMatchToPath(*m_match, path);
}

bool GameApp::LoadMatchFrom(const std::string& path) {
    SavedGameRecord record;
    // A file that does not load leaves the tutorial running as it was.
    if (!m_match || !LoadGameFile(path, record) || !SavedGameFault(record).empty()) {
        return false;
    }
    // The loaded game is the player's own: a tutorial gives the setup back first.
    m_match->LeaveTutorial();
    if (m_match->Load(record, false)) {
        m_match->DeleteUndoFiles();
        // A solo match is played alone: its record's rack options do not apply.
        if (m_match->IsSolo()) {
            m_match->SetHideRacks(false);
            m_match->SetRacksCovered(false, false);
            m_match->SetComputerWaitsForClick(false);
        }
        // The game screen that follows says what just happened.
        if (m_shell) {
            m_shell->GameScreen()->ShowLoadedNote();
        }
        return true;
    }
    return false;
}

Match* GameApp::SetupMatch() {
    return m_match.get();
}

void GameApp::SeatsChanged() {
    if (m_shell) {
        m_shell->GameScreen()->LayoutForMatch();
    }
}

GameOptions GameApp::CurrentOptions() const {
    GameOptions options;
    options.musicOn = m_settings.musicOn;
    options.effectsOn = m_settings.effectsOn;
    options.musicVolume = m_settings.musicVolume;
    options.effectsVolume = m_settings.effectsVolume;
    options.fullScreen = m_settings.changeDisplayMode;
    options.design = DesignChoice(m_settings.design);
    options.speed = m_settings.animationSpeed;
    options.askNames = m_match ? m_match->AskNames() : m_settings.askNames;
    options.hideRacks = m_match ? m_match->HideRacks() : m_settings.hideRacks;
    options.computerWaitsForClick =
        m_match ? m_match->ComputerWaitsForClick() : m_settings.computerWaitsForClick;
    return options;
}

// The sound player reads the switches at every use; its idle check stops or restarts
// the music.
void GameApp::SetMusicOn(bool on) {
    m_settings.musicOn = on;
}

void GameApp::SetEffectsOn(bool on) {
    m_settings.effectsOn = on;
}

void GameApp::ChangeMusicVolume(int volume) {
    SetMusicVolume(volume);
}

void GameApp::ChangeEffectsVolume(int volume) {
    SetEffectsVolume(volume);
}

// Design and speed are kept in the settings as they reach the game screen, so that the
// settings written at exit hold what the screen shows.
void GameApp::SetDesign(int design) {
    m_settings.design = static_cast<std::int16_t>(DesignChoice(design));
    if (m_shell) {
        m_shell->GameScreen()->SetDesign(m_settings.design);
    }
}

void GameApp::SetSpeed(int speed) {
    m_settings.animationSpeed = kAnimationSpeeds[static_cast<size_t>(SpeedIndex(speed))];
    if (m_shell) {
        m_shell->GameScreen()->SetAnimationSpeed(m_settings.animationSpeed);
    }
}

void GameApp::SetAskNames(bool on) {
    m_settings.askNames = on;
    if (m_match) {
        m_match->SetAskNames(on);
    }
}

void GameApp::SetFullScreen(bool on) {
    m_settings.changeDisplayMode = on;
    if (m_shell) {
        m_shell->ApplyDisplayMode(on);
    }
}

void GameApp::HideNextPlayerButtons(RackGroup group) {
    if (!m_shell || !m_match) {
        return;
    }
    for (int seat = 0; seat < m_match->SeatCount(); ++seat) {
        const bool human = m_match->SeatKind(seat) == 0;
        if (group == RackGroup::HumanSeats && !human) {
            continue;
        }
        if (group == RackGroup::ComputerSeats && human) {
            continue;
        }
        RackWindow* rack = m_shell->GameScreen()->RackWindowOf(seat);
        if (rack != nullptr && rack->NextPlayerButton() != nullptr) {
            rack->NextPlayerButton()->Hide();
        }
    }
}

void GameApp::EnableRackOnTurn() {
    if (m_shell && m_match) {
        m_shell->GameScreen()->EnableRack(m_match->CurrentSeat(), true);
    }
}

void GameApp::StartTutorial() {
    if (!m_match) {
        return;
    }
    m_match->StartTutorial(platform::UserName());
    m_match->NewMatch();
}

void GameApp::QuitProgram() {
    m_quitting = true;
    ContinueQuitting();
}

void GameApp::ContinueQuitting() {
    // A dialog that runs is a window on its caller's stack: were the top-level window
    // destroyed under it, the toolkit would delete it a second time. Dialogs end first,
    // with the answer Escape gives (which destroys nothing); the poll comes back.
    if (wxDialog* dialog = m_openDialogs ? m_openDialogs->Innermost() : nullptr) {
        if (dialog == m_lobby) {
            CloseLobbyForQuit();  // the lobby also closes the server or leaves the host
        } else if (auto* imageDialog = dynamic_cast<ImageDialog*>(dialog)) {
            imageDialog->Dismiss();
        } else {
            dialog->EndModal(wxID_CANCEL);
        }
        return;
    }
    m_quitPoll.Stop();
    if (!m_shell) {
        ExitMainLoop();
        return;
    }
    if (CloseLobbyForQuit()) {
        CallAfter([this] { QuitProgram(); });
        return;
    }
    m_ingameChat.reset();
    if (m_trace) {
        m_trace->Detach();
    }
    if (MainFrame* screen = m_shell->ExistingGameScreen()) {
        screen->StopWakeUpTimer();
        screen->Hide();
    }
    m_shell->Menu()->Hide();
    // Destruction waits for the next idle time, so a button of the menu may
    // call this from its own click.
    m_shell->Destroy();
}

}  // namespace hexalume
