/*
 * Checks two things a player sees right after starting the game: the names given to the seats, and
 * the pointer picture over the menu. The name test writes its settings and a remembered name to
 * disk, starts the game, and follows the same four names through the setup dialog, the name
 * dialogs, the game screen and the profile files. The pointer test decodes the two animated
 * pointer files into raw pixels and decides which one the X server shows by the smallest pixel
 * difference. Modal dialogs are worked by steps queued in a driver, which has to exist before the
 * menu click that opens the dialog.
 */
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/anidecod.h>
#include <wx/wfstream.h>

#include "GameGuiTest.h"
#include "GameX11.h"
#include "config/ConfigFiles.h"
#include "dialogs/MainMenu.h"
#include "dialogs/PlayerDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "dialogs/TextField.h"
#include "platform/Platform.h"
#include "rules/files/ProfileFiles.h"
#include "screen/MainFrame.h"
#include "screen/PlayerWindow.h"
#include "screen/ScreenMatch.h"

namespace hexalume {
namespace {

using gametest::GameTest;
using guitest::ModalDriver;

using GameStartTest = GameTest;

// A name as the ten-character name fields show it.
std::string Shown(const std::string& name) {
    // The cut counts characters of the decoded string, not UTF-8 bytes, so an accented letter in
    // the user's name is not split.
    return wxString::FromUTF8(name).Left(PlayerDialog::kMaxNameLength).utf8_string();
}

// Four seats, the second a computer; seat 1 remembers its last player, seats 0 and 3 do not.
TEST_F(GameStartTest, HumanSeatsAreNamedFromTheirLastPlayersOrTheUser) {
    Settings settings;
    settings.seatCount = 4;
    // Seat 0 has no entry here: the three kinds line up with seats 1 to 3, so the 1 makes seat 2
    // the computer, as the expected names below show.
    settings.seatKinds = {0, 1, 0};
    ASSERT_TRUE(WriteSettings((Folder() / kSettingsFileName).string(), settings));
    ASSERT_TRUE(WriteLastPlayerFile(1, "Zoe"));
    const std::string user = platform::UserName();
    // A computer's number counts computers, while a nameless person's counts seats: seat 2 is
    // "Computer 1", seat 3 is "Player 4". Only seat 0 falls back to the user's name.
    const std::vector<std::string> expected = {user, "Zoe", "Computer 1", "Player 4"};
    StartGame();

    // The setup dialog shows the names of the seats in play.
    std::vector<std::string> shownInSetup;
    ModalDriver setup;
    setup.Add([&shownInSetup](wxDialog& opened) {
        auto& dialog = dynamic_cast<PlayerDialog&>(opened);
        for (int seat = 0; seat < 4; ++seat) {
            shownInSetup.push_back(dialog.NameField(seat)->GetValue().utf8_string());
        }
        return true;
    });
    setup.Add(guitest::steps::ClickButton("break"));
    ClickMenu("mainmenu_player");
    ASSERT_TRUE(setup.Finished());
    // The finished driver guarantees that the step above has filled all four entries, so indexing
    // is in range.
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(shownInSetup[seat], Shown(expected[seat])) << "seat " << seat;
    }

    // A new match asks every human seat for its name, starting from the one it has.
    std::vector<std::string> offered;
    ModalDriver names;
    // One pair of steps for each human seat, 0, 1 and 3; the computer seat gets no dialog.
    for (int human = 0; human < 3; ++human) {
        names.Add([&offered](wxDialog& opened) {
            auto& dialog = dynamic_cast<PlayerNameDialog&>(opened);
            offered.push_back(dialog.Field()->GetValue().utf8_string());
            return true;
        });
        names.Add(guitest::steps::ClickButton("ok"));
    }
    ClickMenu("mainmenu_newgame");
    ASSERT_TRUE(names.Finished());
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered, (std::vector<std::string>{Shown(user), "Zoe", "Player 4"}));

    // The panels of the game screen carry the names (as confirmed in the name dialogs),
    // and each name has its profile.
    ASSERT_TRUE(WaitForGameScreen());
    for (int seat = 0; seat < 4; ++seat) {
        const PlayerWindow* panel = Screen().PlayerWindowOf(seat);
        EXPECT_TRUE(panel->IsShownOnScreen()) << seat;
        EXPECT_EQ(panel->PlayerName().utf8_string(), Shown(expected[seat])) << "seat " << seat;
        // The path uses the name the match holds now, since confirming the dialog may have
        // shortened a long user name. The computer seat needs a profile too.
        EXPECT_TRUE(
            std::filesystem::exists(Folder() / "Player" / (Match().SeatName(seat) + ".hlp")))
            << seat;
    }
}

// The frames of an animated pointer file as straight RGBA images.
std::vector<gametest::PointerImage> PointerFrames(const std::string& path) {
    std::vector<gametest::PointerImage> frames;
    wxFileInputStream stream(path);
    wxANIDecoder decoder;
    // An unreadable file gives an empty list along with the failure, and the caller stops on that
    // before comparing anything.
    if (!stream.IsOk() || !decoder.Load(stream)) {
        ADD_FAILURE() << "cannot read " << path;
        return frames;
    }
    for (unsigned int i = 0; i < decoder.GetFrameCount(); ++i) {
        wxImage image;
        if (!decoder.ConvertToImage(i, &image)) {
            continue;
        }
        gametest::PointerImage frame;
        frame.width = image.GetWidth();
        frame.height = image.GetHeight();
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const bool clear = image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
                                   image.GetGreen(x, y) == image.GetMaskGreen() &&
                                   image.GetBlue(x, y) == image.GetMaskBlue();
                // The mask wins over the alpha channel, and an image with neither is fully opaque.
                const int alpha = clear ? 0 : image.HasAlpha() ? image.GetAlpha(x, y) : 255;
                for (const int channel : {image.GetRed(x, y), image.GetGreen(x, y),
                                          image.GetBlue(x, y), static_cast<unsigned char>(alpha)}) {
                    // The colour under a fully transparent pixel is cleared so that invisible
                    // differences do not count. An opaque 200, 100, 50 is stored as 200, 100, 50,
                    // 255, a masked pixel as four zeros.
                    frame.rgba.push_back(static_cast<std::uint8_t>(alpha == 0 ? 0 : channel));
                }
            }
        }
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Sums the absolute differences of all channel bytes: 10, 20, 30, 255 against 12, 20, 25, 255
// gives 2 + 0 + 5 + 0 = 7. Images of different size get the largest value, so they can't win as
// the nearest frame.
long Difference(const gametest::PointerImage& a, const gametest::PointerImage& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        return std::numeric_limits<long>::max();
    }
    long sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        sum += std::abs(static_cast<long>(a.rgba[i]) - static_cast<long>(b.rgba[i]));
    }
    return sum;
}

// Other stands for no decision between the two pointers.
enum class PointerLook { Normal, Pressed, Other };

// Which of the two animated pointers the X server shows: the one with the nearest frame.
PointerLook ShownLook(const std::vector<gametest::PointerImage>& normal,
                      const std::vector<gametest::PointerImage>& pressed) {
    // Captured once, so every frame is compared with the same picture even while the pointer is
    // animated.
    const gametest::PointerImage shown = gametest::ShownPointer();
    long bestNormal = std::numeric_limits<long>::max();
    long bestPressed = bestNormal;
    for (const auto& frame : normal) {
        bestNormal = std::min(bestNormal, Difference(shown, frame));
    }
    for (const auto& frame : pressed) {
        bestPressed = std::min(bestPressed, Difference(shown, frame));
    }
    // A tie covers the case where no frame has the shown pointer's size and both values are still
    // at the maximum.
    if (bestNormal == bestPressed) {
        return PointerLook::Other;
    }
    return bestNormal < bestPressed ? PointerLook::Normal : PointerLook::Pressed;
}

// The pressed pointer while the button is held, even over a disabled menu button, and the
// normal one again after the release.
TEST_F(GameStartTest, ThePointerFollowsTheButtonOverTheMenu) {
    StartGame();
    const auto normal = PointerFrames((Folder() / "Images/Cursor/cursor1.ani").string());
    const auto pressed = PointerFrames((Folder() / "Images/Cursor/cursor2.ani").string());
    ASSERT_FALSE(normal.empty());
    ASSERT_FALSE(pressed.empty());
    // Each poll captures the pointer anew, for up to two seconds, because the change may reach the
    // screen after the input.
    const auto shows = [&](PointerLook look) {
        return guitest::PumpUntil([&] { return ShownLook(normal, pressed) == look; }, 2000);
    };

    ButtonWindow* resume = Menu().Button("mainmenu_continue");
    // No match has been started, so there is nothing to continue; this makes sure the press below
    // lands on a disabled button.
    ASSERT_FALSE(resume->IsButtonEnabled());
    Pointer().MoveTo(*resume, wxPoint(68, 59));
    EXPECT_TRUE(shows(PointerLook::Normal));
    Pointer().Press();
    EXPECT_TRUE(shows(PointerLook::Pressed));
    Pointer().Release();
    EXPECT_TRUE(shows(PointerLook::Normal));
    Pointer().MoveTo(Menu(), wxPoint(600, 700));
    EXPECT_TRUE(shows(PointerLook::Normal));
}

}  // namespace
}  // namespace hexalume
