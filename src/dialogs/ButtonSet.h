#pragma once

#include <functional>
#include <vector>

#include <wx/event.h>

#include "dialogs/ButtonWindow.h"

namespace hexalume {

// The button handler every owner runs: hover and press looks, actions on release, and
// toggle groups. The owner keeps the windows (they are its children); the set keeps what
// to do with them.
class ButtonSet {
  public:
    using Action = std::function<void()>;
    // Told which member of a toggle group became checked.
    using GroupAction = std::function<void(ButtonWindow* checked)>;

    // Adds a push button and what its click does.
    ButtonWindow* Add(ButtonWindow* button, Action action);
    // Adds toggles that form one group: two make a yes/no pair, more a radio group.
    void AddGroup(const std::vector<ButtonWindow*>& members, GroupAction onChecked = {});

    // Forgets a button before its owner destroys it.
    void Remove(ButtonWindow* button);

    // Runs the handler on a mouse event in the owner's coordinates; every mouse event
    // also sets the pointer. Returns whether a button's action ran.
    bool HandleMouse(const wxMouseEvent& event);

    ButtonWindow* Find(const wxString& buttonName) const;
    const std::vector<ButtonWindow*>& Buttons() const { return m_buttons; }

  private:
    struct Entry {
        ButtonWindow* button;
        Action action;
        int group;  // -1 for push buttons
    };
    struct Group {
        std::vector<ButtonWindow*> members;
        GroupAction onChecked;
    };

    bool Check(const Entry& entry);

    std::vector<Entry> m_entries;
    std::vector<ButtonWindow*> m_buttons;
    std::vector<Group> m_groups;
};

}  // namespace hexalume
