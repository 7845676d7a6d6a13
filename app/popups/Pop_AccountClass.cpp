/*
 * Common base for popups with credential fields. A derived constructor fetches its placed fields,
 * registers its numbered buttons and may start a delayed focus on one field. Presses come back
 * through the derived upFN, which runs a check, shows its failure with alertOn and otherwise sends
 * a router event. Missing art is tolerated: lookups are tested for null, and a missing field reads
 * as empty text.
 */
#include "popups/Pop_AccountClass.h"

#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "popups/ScaledButton.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/UserEvent.h"

namespace velmira {

Pop_AccountClass::Pop_AccountClass(const std::string& symbol)
    : Clip(Quorin_Util::symbolDef(symbol), Quorin_Util::symbolSource()),
      buttons_([this](int index) { upFN(index); }) {
    setName(symbol);
}

TextField* Pop_AccountClass::field(const std::string& name, CredentialRules::FieldKind kind) {
    TextField* found = text(name);
    if (found) {
        CredentialRules::setUp(*found, kind);
    }
    return found;
}

TextField* Pop_AccountClass::text(const std::string& name) const {
    return getChildByNameAs<TextField>(name);
}

std::string Pop_AccountClass::textOf(const TextField* field) {
    return field ? field->text() : std::string();
}

void Pop_AccountClass::btInit(int count) {
    for (int index = 0; index < count; ++index) {
        Clip* button = getChildByNameAs<Clip>("bt_" + std::to_string(index));
        // The index registered here is the one upFN receives, so bt_1 arrives as 1.
        buttons_.add(button, index);
        if (button) {
            button->addEventListener(events::MouseDown, [this](Event&) { stopFocusTimer(); });
        }
    }
}

void Pop_AccountClass::scaleButtons(int count) {
    for (int index = 0; index < count; ++index) {
        Clip* button = getChildByNameAs<Clip>("bt_" + std::to_string(index));
        if (button) {
            scaleInPlace(*button);
        }
    }
}

void Pop_AccountClass::startFocusTimer(TextField* target) {
    if (!target || !Quorin_Util::PLATFORM) {
        return;
    }
    // The timer ends with this popup; the field may go first.
    std::weak_ptr<TextField> field = std::static_pointer_cast<TextField>(target->shared_from_this());
    focusTimer_ = Quorin_Util::clock().after(FOCUS_DELAY_MS, [this, field] { focusFN(field.lock().get()); });
}

void Pop_AccountClass::focusFN(TextField* target) {
    focusTimer_.reset();
    Stage* shown = stage();
    // During the delay the popup may have left the stage, or the field may have been destroyed
    // (the weak pointer then yields null) or removed; the focus then stays as it is.
    if (!shown || !target || target->stage() != shown) {
        return;
    }
    // A player who has already tapped into one of the fields keeps the focus there.
    TextField* current = shown->focus();
    if (current && contains(current)) {
        return;
    }
    shown->setFocus(target);
}

bool Pop_AccountClass::alertOn(const CredentialRules::Outcome& outcome) {
    // An empty outcome means the check passed, so callers stop when this returns true.
    if (!outcome) {
        return false;
    }
    send(router::alert(outcome->text));
    return true;
}

bool Pop_AccountClass::passPairFails(TextField* first, TextField* second) {
    const CredentialRules::Outcome outcome = CredentialRules::passPairCheck(textOf(first), textOf(second));
    // Other failures leave both entries as typed; only a mismatch clears them, before the alert is
    // sent.
    if (outcome && outcome->key == "PASS_NOT_COMPARE") {
        for (TextField* emptied : {first, second}) {
            if (emptied) {
                emptied->setText("");
            }
        }
    }
    return alertOn(outcome);
}

void Pop_AccountClass::send(const RouterEvent& event) {
    UserEvent::send(*this, event);
}

} // namespace velmira
