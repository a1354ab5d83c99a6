#pragma once
// The names of undo steps in the current language, as the Edit menu shows them: "Undo delete
// channel 005", "Redo Paste 003-010".

#include <optional>
#include <string>

#include "model/edit_history.h"

namespace qx {

class ChannelTable;
class StringTable;

// A step's name. A toggle names its column by the header `channels` shows in row 0; the commands that
// replace or fill many channels use their command's caption, with the channels they changed.
std::string stepName(const StepName& step, const StringTable& strings, const ChannelTable& channels);

// The Undo and Redo items: string 192 / 193 around the step's name, or 190 / 191 without a step.
std::string undoItemText(const std::optional<StepName>& step, const StringTable& strings, const ChannelTable& channels);
std::string redoItemText(const std::optional<StepName>& step, const StringTable& strings, const ChannelTable& channels);

}  // namespace qx
