#include "ui/binding/qt_serial_port.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace qx {

Status QtSerialPort::wait(int delayMs, const ReceiveHandler& onReceive, const WaitComplete& complete)
{
    if (delayMs <= 0)
        return success();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    Status result;
    bool finished = false;  // ended by a complete reception, before the delay

    std::unique_ptr<QSocketNotifier> notifier;
    if (isOpen()) {
        notifier = std::make_unique<QSocketNotifier>(fd(), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, [&] {
            if (Status s = readAvailable(onReceive); !s) {
                result = std::move(s);
                notifier->setEnabled(false);
                loop.quit();
            } else if (complete && complete()) {
                finished = true;
                notifier->setEnabled(false);
                loop.quit();
            }
        });
    }

    // The Cancel button sets the flag from inside this loop; its descriptor ends the wait.
    if (cancelRequested())
        return isOpen() ? readQueued(onReceive) : success();
    std::unique_ptr<QSocketNotifier> cancelNotifier;
    if (cancelFlag() && cancelFlag()->fd() >= 0) {
        cancelNotifier = std::make_unique<QSocketNotifier>(cancelFlag()->fd(), QSocketNotifier::Read);
        QObject::connect(cancelNotifier.get(), &QSocketNotifier::activated, &loop, [&] {
            cancelNotifier->setEnabled(false);
            loop.quit();
        });
    }

    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // A timer may fire a little early; the wait is never shorter than asked.
        const qint64 left = delayMs - clock.elapsed();
        if (left > 0)
            timer.start(int(left));
        else
            loop.quit();
    });
    timer.start(delayMs);
    loop.exec();
    // The timer may end the loop before a notification that is already due has been delivered.
    if (result && !finished && isOpen())
        result = readQueued(onReceive);
    return result;
}

}  // namespace qx
