#pragma once
// The document side of the shared message dialog: the action its OK button carries out
// (`PendingAction`) and the caption and text of the New command's question. The dialog window and
// the editors' own share (hiding editors, the grid selection on screen, the single-channel number)
// live in the UI; the contents of a new document live in the model (`Codeplug::newDocument`).

#include <string>

namespace qx {

class Codeplug;
class LanguageStore;

namespace pending {
// The values of `PendingAction`: what OK carries out. Any other number carries out nothing.
enum Action : int {
    Nothing = 0,        // the value at start-up, before any caller set one
    Information = 1,    // OK only closes
    NewDocument = 2,    // every setting back to its default, the channels cleared
    ClearChannels = 3,  // the channels cleared, the settings kept
};
}  // namespace pending

// The one number every caller sets before showing the dialog.
class PendingAction {
public:
    pending::Action value() const { return value_; }
    void set(pending::Action value) { value_ = value; }

    // OK: carries out NewDocument or ClearChannels on the document (either ends with the editing
    // position at column 1 of row 1), then sets the value to Information, and returns the action
    // it carried out; any other value carries out nothing and returns Nothing. Cancel needs no call:
    // it only closes and the value stays.
    pending::Action ok(Codeplug& codeplug);

private:
    pending::Action value_ = pending::Nothing;
};

// What a caller puts into the dialog.
struct MessageRequest {
    std::string caption;
    std::string text;
    pending::Action action = pending::Information;
};

MessageRequest newDocumentRequest(const LanguageStore& strings);  // 62, 64, NewDocument

}  // namespace qx
