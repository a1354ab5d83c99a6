/*
 * Applies a paste or import preview to the document, writing each placed channel or deleting it
 * when its data is empty, and turns a refusal into display text.
 */
#include "interchange/preview.h"

#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {

void applyPreview(const Preview& preview, Codeplug& doc)
{
    // Held for the whole loop, spanning both the channel and extras tables.
    TableUpdate update(doc.channels(), doc.extras());
    for (const PlacedChannel& placed : preview.channels) {
        if (placed.data)
            writeChannel(doc, placed.channel, *placed.data);
        else
            doc.deleteChannel(placed.channel);
    }
}

std::string refusalText(const Refusal& refusal, const StringTable& strings)
{
    // A refusal without a column, such as the no-channel-left one, shows its reason alone.
    if (refusal.column.empty())
        return refusal.reason;
    return fillIn(strings.text(msg::Refusal), {refusal.column, refusal.value, refusal.reason});
}

}  // namespace qx
