#include "dialogs/ButtonSet.h"

#include "dialogs/WidgetHost.h"

namespace hexalume {

ButtonWindow* ButtonSet::Add(ButtonWindow* button, Action action) {
    m_entries.push_back({button, std::move(action), -1});
    m_buttons.push_back(button);
    return button;
}

void ButtonSet::AddGroup(const std::vector<ButtonWindow*>& members, GroupAction onChecked) {
    const int group = static_cast<int>(m_groups.size());
    m_groups.push_back({members, std::move(onChecked)});
    for (ButtonWindow* member : members) {
        m_entries.push_back({member, {}, group});
        m_buttons.push_back(member);
    }
}

void ButtonSet::Remove(ButtonWindow* button) {
    std::erase_if(m_entries, [button](const Entry& entry) { return entry.button == button; });
    std::erase(m_buttons, button);
    for (Group& group : m_groups) {
        std::erase(group.members, button);
    }
}

ButtonWindow* ButtonSet::Find(const wxString& buttonName) const {
    for (ButtonWindow* button : m_buttons) {
        if (button->ButtonName() == buttonName) {
            return button;
        }
    }
    return nullptr;
}

bool ButtonSet::Check(const Entry& entry) {
    ButtonWindow* chosen = entry.button;
    // Only an unchecked member reacts: clicking "yes" twice must not toggle it off.
    if (!chosen->IsNormal()) {
        return false;
    }
    Group& group = m_groups[static_cast<size_t>(entry.group)];
    for (ButtonWindow* member : group.members) {
        if (member != chosen && member->IsChecked()) {
            member->SetNormal();
        }
    }
    chosen->SetChecked();
    if (group.onChecked) {
        group.onChecked(chosen);
    }
    return true;
}

bool ButtonSet::HandleMouse(const wxMouseEvent& event) {
    const bool released = event.LeftUp();
    // The second press of a quick pair arrives as a double click: it is a press all the same.
    const bool held = !released && (event.LeftDown() || event.LeftDClick() || event.LeftIsDown());
    if (WidgetHost* host = GetWidgetHost()) {
        host->SetPointer(held);
    }
    const int x = event.GetX();
    const int y = event.GetY();
    // Every button is hit-tested, so that the ones the pointer left return to normal.
    const Entry* clicked = nullptr;
    for (const Entry& entry : m_entries) {
        // A button still in its input lock ignores the owner's events as much as its own;
        // a hidden one cannot be clicked at all.
        if (entry.button->IsInputLocked() || !entry.button->IsShown() ||
            !entry.button->HitTestAt(x, y)) {
            continue;
        }
        if (entry.group < 0) {
            if (held) {
                entry.button->SetPressed();
            } else if (released && clicked == nullptr) {
                entry.button->SetHover();
                clicked = &entry;
            }
        } else if (released && clicked == nullptr) {
            clicked = &entry;
        }
    }
    if (clicked == nullptr) {
        return false;
    }
    // Run the action last: it may open a modal dialog or close the owner.
    if (clicked->group >= 0) {
        return Check(*clicked);
    }
    if (clicked->action) {
        Action action = clicked->action;
        action();
    }
    return true;
}

}  // namespace hexalume
