// The link's reply handling and the block and record decoders, fed by the tests' fake radio
// (tests/link/fake_radio.h) on a virtual clock.
//
// Input: one byte of cable options (bit 0 single-head with echo, bits 1-4 the largest piece a
// reception is cut into, 0 whole), then up to 4096 bytes of radio memory (the rest stays FF), then
// a script of text lines: a radio fault ("none:read@0050,times=2", the simulator's own syntax) or
// "=N:HEX", the reply to the N-th frame replaced by those bytes.
//
// Beyond "no crash": without a script the read must succeed, and writing the document read into a
// radio holding the same memory and reading it back must give the same document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/channel_file.h"
#include "files/language.h"
#include "link/blocks.h"
#include "link/fake_radio.h"
#include "link/protocol.h"
#include "link/sequences.h"
#include "link/serial_link.h"
#include "link/transfer.h"
#include "link/write_check.h"
#include "model/codec.h"
#include "model/codeplug.h"
#include "sim/radio.h"

namespace {

using qx::testing::FakeRadio;

// The cable and the timing as the first input byte chooses them; the echo arrives as a reception
// of its own. With fast timing the pieces come about as fast as the line carries them (a byte a
// millisecond), so the waits end on replies cut anywhere.
struct Cable {
    bool singleHead = false;
    std::size_t piece = 0;  // the largest piece a reception is cut into; 0: whole
    bool fast = false;

    void apply(FakeRadio& port) const
    {
        port.setEcho(singleHead ? FakeRadio::Echo::Separate : FakeRadio::Echo::Off);
        port.setChunkBytes(piece);
        port.setReplyAfterMs(fast ? 5 : 0);
        port.setChunkGapMs(fast ? static_cast<int>(piece) : 0);
    }
};

qx::Codeplug newDocument()
{
    qx::Codeplug doc;
    for (auto key : {qx::keys::BandRx, qx::keys::BandTx, qx::keys::BandRx1, qx::keys::BandTx1})
        doc.settings().setBandList(key, {"400-470MHz"}, 0);
    return doc;
}

std::string text(int number) { return qx::StringTable::builtIn().text(number); }

// Port reset, handshake, the sequence, the end command: what the start button runs.
bool readRadio(FakeRadio& port, const Cable& cable, qx::Codeplug& doc)
{
    qx::SerialLink link(port);
    link.setSingleHead(cable.singleHead);
    qx::Protocol protocol(link);
    protocol.setFastTiming(cable.fast);
    qx::Progress progress;
    bool ok = protocol.portReset().ok() && protocol.handshake().ok();
    if (ok)
        ok = qx::readSequence(protocol, doc, progress).ok() && protocol.ok();
    protocol.end();
    return ok;
}

bool writeRadio(FakeRadio& port, const Cable& cable, const qx::Codeplug& doc, std::string_view bandCheck)
{
    qx::SerialLink link(port);
    link.setSingleHead(cable.singleHead);
    qx::Protocol protocol(link);
    protocol.setFastTiming(cable.fast);
    qx::Progress progress;
    bool ok = protocol.portReset().ok() && protocol.handshake().ok();
    if (ok)
        ok = qx::writeSequence(protocol, doc, bandCheck, progress).ok() && protocol.ok();
    protocol.end();
    return ok;
}

std::vector<std::string> document(const qx::Codeplug& doc) { return qx::formatChannelFile(doc); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Cable cable{(data[0] & 1) != 0, static_cast<std::size_t>((data[0] >> 1) & 0x0F), (data[0] & 0x20) != 0};
    FakeRadio port;
    cable.apply(port);
    const std::size_t image = std::min(size - 1, qx::kRadioMemorySize);
    std::copy(data + 1, data + 1 + image, port.radio().memory().begin());
    const qx::RadioMemory memory = port.radio().memory();

    bool scripted = false;
    std::string_view script(reinterpret_cast<const char*>(data) + 1 + image, size - 1 - image);
    while (!script.empty()) {
        const std::size_t nl = script.find('\n');
        const std::string_view line = script.substr(0, nl);
        script = nl == std::string_view::npos ? std::string_view() : script.substr(nl + 1);
        if (line.starts_with("=")) {
            const std::size_t colon = line.find(':');
            std::size_t frame = 0;
            for (char c : line.substr(1, colon == std::string_view::npos ? 0 : colon - 1))
                frame =
                    (c >= '0' && c <= '9' && frame < 100000) ? frame * 10 + static_cast<std::size_t>(c - '0') : frame;
            auto bytes = qx::HexToBytes(colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1));
            if (bytes) {
                port.answerFrameWith(frame, bytes.value());
                scripted = true;
            }
        } else if (auto fault = qx::parseFault(line)) {
            port.radio().addFault(fault.value());
            scripted = true;
        }
    }

    qx::Codeplug doc = newDocument();
    const bool read = readRadio(port, cable, doc);
    // Whatever was decoded before a failure must still make a savable document.
    if (!qx::encodeChannelFile(doc))
        std::abort();
    if (scripted)
        return 0;
    if (!read)
        std::abort();  // a radio that answers every request was not read

    // Every document read from a radio must pass the write check, whatever the radio held (erased
    // code fields, frequency fields that are no frequency): a refusal is a finding.
    if (qx::checkBeforeWrite(doc, text))
        std::abort();
    const std::string check = qx::bandCheck(doc);
    FakeRadio copy;
    cable.apply(copy);
    copy.radio().memory() = memory;
    if (!qx::isWritable(qx::BytesToHex(std::span<const std::uint8_t>(memory.data() + 0x0CC0, 16)))) {
        if (writeRadio(copy, cable, doc, check))
            std::abort();  // a radio without band data must not be written
        return 0;
    }
    if (!writeRadio(copy, cable, doc, check))
        std::abort();
    qx::Codeplug back = newDocument();
    if (!readRadio(copy, cable, back))
        std::abort();
    if (document(back) != document(doc))
        std::abort();  // the radio does not hold what was written
    return 0;
}
