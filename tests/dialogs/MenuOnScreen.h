#pragma once

#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/ButtonWindow.h"
#include "dialogs/MainMenu.h"
#include "dialogs/MenuHost.h"
#include "dialogs/WidgetHost.h"

namespace hexalume::testing_support {

// The main menu in a borderless frame of the game's size, ready for clicks;
// declared after the host and match it uses, so that it goes first.
class MenuOnScreen {
  public:
    MenuOnScreen() = default;
    MenuOnScreen(const MenuOnScreen&) = delete;
    MenuOnScreen& operator=(const MenuOnScreen&) = delete;
    ~MenuOnScreen() {
        SetWidgetHost(nullptr);
        if (frame != nullptr) {
            frame->Destroy();
        }
        guitest::PumpPending();
    }

    // False when the menu did not become usable in time.
    bool Show(MenuHost& host) {
        SetWidgetHost(&host);
        frame =
            new wxFrame(nullptr, wxID_ANY, "menu", wxPoint(0, 0), wxSize(1024, 768), wxBORDER_NONE);
        menu = new MainMenu(frame, host);
        if (!guitest::WaitUntilViewable(*frame)) {
            return false;
        }
        ButtonWindow* last = menu->Button("mainmenu_exit");
        return guitest::PumpUntil([last] { return !last->IsInputLocked(); });
    }

    wxFrame* frame = nullptr;
    MainMenu* menu = nullptr;
};

}  // namespace hexalume::testing_support
