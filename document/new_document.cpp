/*
 * Carries out the OK action of the shared message dialog on a document. Also builds the New
 * command's question from the current language's confirmation caption and text.
 */
#include "document/new_document.h"

#include "files/language.h"
#include "model/codeplug.h"

namespace qx {

pending::Action PendingAction::ok(Codeplug& codeplug)
{
    switch (value_) {
    case pending::NewDocument: codeplug.newDocument(); break;
    case pending::ClearChannels:
        codeplug.clearAllChannels();
        codeplug.setCurrent(col::Rx, 1);
        break;
    default: return pending::Nothing;
    }
    const pending::Action done = value_;
    // Once an action has run, the value becomes Information, so a second OK only closes.
    value_ = pending::Information;
    return done;
}

MessageRequest newDocumentRequest(const LanguageStore& strings)
{
    return {strings.text(msg::ConfirmCaption), strings.text(msg::ConfirmText), pending::NewDocument};
}

}  // namespace qx
