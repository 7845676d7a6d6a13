#pragma once

#include "platform/backend/Clock.h"
#include "platform/display/Clip.h"
#include "popups/CredentialRules.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/RouterEvent.h"

#include <string>

namespace velmira {

class TextField;

// What the account popups share: their art, the credential fields, one button group whose press also stops
// the pending focus timer, and the events to the router.
class Pop_AccountClass : public Clip {
public:
    static constexpr double FOCUS_DELAY_MS = 1000;

    explicit Pop_AccountClass(const std::string& symbol);

protected:
    // The placed text field of that name set up as an empty field of that kind.
    TextField* field(const std::string& name, CredentialRules::FieldKind kind);
    // The placed text field of that name, or nullptr.
    TextField* text(const std::string& name) const;
    static std::string textOf(const TextField* field);

    // Registers the placed buttons bt_0 … bt_{count - 1}.
    void btInit(int count);
    virtual void upFN(int index) = 0;
    // Draws bt_0 … bt_{count - 1} at the app scale, each centred where the art placed it.
    void scaleButtons(int count);

    // Puts the focus on target once FOCUS_DELAY_MS have passed, unless a button press comes first.
    void startFocusTimer(TextField* target);
    void stopFocusTimer() { focusTimer_.reset(); }

    // Shows the failure's message in an alert; false when there was no failure.
    bool alertOn(const CredentialRules::Outcome& outcome);
    // The password pair check with its alert; a mismatch also empties both fields. True when it failed.
    bool passPairFails(TextField* first, TextField* second);
    void send(const RouterEvent& event);

private:
    void focusFN(TextField* target);

    ButtonGroup buttons_;
    Clock::Handle focusTimer_;
};

} // namespace velmira
