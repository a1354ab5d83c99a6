/*
 * Names undo and redo steps in the current language and gives the text of the Undo and Redo menu
 * items. stepName picks a pattern or a command caption by the step's kind. It fills in the channel
 * number, a column header or a setting label. Command captions lose their accelerators and are
 * followed by the range of channels the command changed.
 */
#include "document/step_names.h"

#include "document/command_caption.h"
#include "document/setting_labels.h"
#include "files/language.h"
#include "model/channel_table.h"
#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {
namespace {

std::string channels(const StepName& step)
{
    // A first channel of 0 means no channel range was recorded, so nothing is appended; equal ends
    // give one number, otherwise "first-last".
    if (step.firstChannel == 0)
        return {};
    if (step.firstChannel == step.lastChannel)
        return channelNumberText(step.firstChannel);
    return channelNumberText(step.firstChannel) + "-" + channelNumberText(step.lastChannel);
}

// A command's caption without its accelerator, with the channels it changed after it.
std::string commandStep(const StepName& step, const StringTable& strings, int caption)
{
    std::string name = withoutAccelerator(strings.text(caption));
    if (const std::string range = channels(step); !range.empty())
        name += " " + range;
    return name;
}

}  // namespace

std::string stepName(const StepName& step, const StringTable& strings, const ChannelTable& table)
{
    // step.channel serves the single-channel kinds (Edit, Toggle, Move, Delete); the command kinds
    // use the range fields instead.
    const std::string channel = channelNumberText(step.channel);
    switch (step.kind) {
    case StepKind::Edit: return fillIn(strings.text(msg::EditChannelStep), {channel});
    // The toggled column is named by its header, taken from row 0 of the table.
    case StepKind::Toggle: return fillIn(strings.text(msg::ToggleStep), {channel, table.cell(step.column, 0)});
    case StepKind::Move: return fillIn(strings.text(msg::MoveStep), {channel});
    case StepKind::Delete: return fillIn(strings.text(msg::DeleteStep), {channel});
    case StepKind::ClearChannels: return withoutAccelerator(strings.text(msg::ClearChannelsButton));
    case StepKind::AutoAdd: return commandStep(step, strings, msg::AutoAddButton);
    case StepKind::Cut: return commandStep(step, strings, msg::CutCommand);
    case StepKind::Paste: return commandStep(step, strings, msg::PasteCommand);
    case StepKind::Import: return commandStep(step, strings, msg::ImportCommand);
    case StepKind::Setting: return fillIn(strings.text(msg::SettingStep), {settingLabel(strings, step.key)});
    case StepKind::NewDocument: return withoutAccelerator(strings.text(msg::NewCommand));
    case StepKind::Open: return withoutAccelerator(strings.text(msg::OpenCommand));
    case StepKind::Read: return withoutAccelerator(strings.text(msg::ReadCommand));
    case StepKind::VoxOff: return strings.text(msg::VoxOffStep);
    case StepKind::BandCheck: return strings.text(msg::BandCheckStep);
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}

std::string undoItemText(const std::optional<StepName>& step, const StringTable& strings, const ChannelTable& table)
{
    // Without a step the plain item text is shown; with one, the step's name fills the Undo
    // pattern, and redoItemText does the same for Redo.
    if (!step)
        return strings.text(msg::UndoItem);
    return fillIn(strings.text(msg::UndoStep), {stepName(*step, strings, table)});
}

std::string redoItemText(const std::optional<StepName>& step, const StringTable& strings, const ChannelTable& table)
{
    if (!step)
        return strings.text(msg::RedoItem);
    return fillIn(strings.text(msg::RedoStep), {stepName(*step, strings, table)});
}

}  // namespace qx
