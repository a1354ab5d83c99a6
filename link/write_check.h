#pragma once
// The check of a document before it is written to a radio: every text the records and blocks
// carry must have an encoding, so a write never sends a malformed frame or half a codeplug.
// Runs before anything is sent; the first problem is reported.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

class Codeplug;

// The current text of a language string.
using TextLookup = std::function<std::string(int number)>;
// The label a setting is shown with; empty function: the key itself.
using LabelLookup = std::function<std::string(std::string_view key)>;

struct WriteProblem {
    int channel = 0;  // 1..128 for a channel cell, 0 for a setting
    int column = 0;   // ChannelTable column, or ChannelExtras column when extras is set
    bool extras = false;
    std::string key;      // the setting's key
    std::string message;  // string 146 or 147, filled in
};

// The first problem of doc, or nullopt when the whole document can be written:
// Its message is msg::ChannelNotWritable or msg::SettingNotWritable, filled in.
// - each filled channel: RX, and TX when filled, three digits "." five digits; both tones
//   encodable; power, bandwidth, scan add, DTMF, PTT ID, VOX and busy lock one of their display
//   words; tail elimination one of its words or empty; an alias of at most 6 characters;
// - each text setting (Call0 to Call9, BOT, EOT, Private, Stun Code) within the length and of the
//   characters its description gives (lower-case "a" to "d" count as DTMF); Password, six decimal
//   digits, only when Change Password is set.
std::optional<WriteProblem> checkBeforeWrite(const Codeplug& doc, const TextLookup& text,
                                             const LabelLookup& label = {});

}  // namespace qx
