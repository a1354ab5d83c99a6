/*
 * Builds the session's layers as a chain: the owned port, the link over it, the protocol over the
 * link, and the transfer over the protocol and the document. It then hands the options to them.
 * link_ binds to *port_ in the initializer list, so port_ must be declared before link_, and link_
 * before protocol_.
 */
#include "link/radio_session.h"

#include "link/serial_devices.h"

namespace qx {

RadioSession::RadioSession(Codeplug& doc, std::unique_ptr<Port> port, RadioSessionOptions options)
    : port_(std::move(port)), link_(*port_), protocol_(link_), transfer_(doc, protocol_, std::move(options.text))
{
    link_.setSingleHead(options.singleHead);
    protocol_.setFastTiming(options.fast);
    transfer_.setLabelLookup(std::move(options.labels));
    transfer_.setRefusedCaption(std::move(options.refusedCaption));
    // Empty callbacks are not installed, so the transfer keeps its own defaults for them.
    if (options.progress)
        transfer_.setProgressObserver(std::move(options.progress));
    transfer_.setVerify(options.verify);
    transfer_.setDifferenceLookup(std::move(options.differences));
    if (options.channelsRead)
        transfer_.setChannelsReadHook(std::move(options.channelsRead));
    // Port advice is installed only when a device path is given; the lambda keeps its own copy of
    // the path.
    if (!options.device.empty())
        transfer_.setPortAdvice([device = options.device](const Error& failure, const TextLookup& text) {
            return portOpenAdvice(device, failure.systemCode, text, *systemView());
        });
}

}  // namespace qx
