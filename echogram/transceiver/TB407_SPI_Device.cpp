/*
 * Builds command frames for the two-transducer board and judges success by the words that come
 * back in their place. Sending parameters also stores the point count of a transducer, which later
 * sets the length of its upload, so parameters go first. Failed uploads keep their length but
 * carry zeros.
 */
#include "echogram/transceiver/TB407_SPI_Device.h"

#include <QDebug>

TB407_SPI_Device::TB407_SPI_Device(int deviceNumber, QString devicePath, QObject* parent)
    : SPI_Device(deviceNumber, devicePath, parent)
{
    // Both lists are indexed by the enums Command and Acknowledge, so their order must match. The
    // explicit length 2 is needed because one word starts with a zero byte.
    for (const char* bytes : {"\xFF\xFF", "\xEF\xFF", "\xEE\xFF", "\xED\xFF", "\xDF\xFF", "\xDE\xFF", "\xDD\xFF", "\x0D\xFF", "\x00\xFF"})
        commandWords << QByteArray(bytes, 2);
    for (const char* bytes : {"\xFE\xFF", "\xFD\xFF", "\xFC\xFF", "\xFB\xFF", "\xFA\xFF", "\xF9\xFF"})
        acknowledgeWords << QByteArray(bytes, 2);
}

QByteArray TB407_SPI_Device::word(int value)
{
    // Low byte first: 2500 is 0x09C4 and goes out as C4 09. Bits above the lowest 16 are dropped.
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

void TB407_SPI_Device::setESChannel(int value)
{
    if (value != 1 && value != 2) {
        qDebug() << "Invalid value for ES channel!";
        return;
    }
    channel = value;
}

bool TB407_SPI_Device::resetBoard()
{
    SpiFrame frame{commandWords.at(Reset), commandWords.at(Filler)};
    exchange(frame);
    // Without an exchange the second word is still the filler FF FF, which differs from Done, so
    // the result is false.
    return frame.at(1) == acknowledgeWords.at(Done);
}

bool TB407_SPI_Device::startPing(int mode)
{
    SpiFrame frame;
    if (mode == 0)
        frame << commandWords.at(StartPing1);
    else if (mode == 1)
        frame << commandWords.at(StartPing2);
    else
        frame << commandWords.at(StartPing1) << commandWords.at(StartPing2);
    frame << commandWords.at(Filler);
    bool ok = exchange(frame) != 0;
    // Word 0 arrives while the command is still going out, so checking starts at 1. With both
    // transducers the frame has three words, and words 1 and 2 must both be Done.
    for (int i = 1; i < frame.size(); ++i)
        ok = ok && frame.at(i) == acknowledgeWords.at(Done);
    return ok;
}

bool TB407_SPI_Device::sendChannelParameters(int channelNumber, int frequency, int pulseWidth, int outputPower,
                                             int gain, int startingPosition, int numberOfPoints,
                                             int samplingResolution, int ultrasonicSpeed, int capacitor)
{
    // Count and start are stored before the exchange and stay stored even if it fails.
    const bool first = channelNumber == 0;
    (first ? points1 : points2) = numberOfPoints;
    (first ? start1 : start2) = startingPosition;

    SpiFrame frame{commandWords.at(first ? Parameters1 : Parameters2)};
    for (int value : {frequency, pulseWidth, outputPower, gain, startingPosition, numberOfPoints, samplingResolution,
                      ultrasonicSpeed, capacitor})
        frame << word(value);
    frame << commandWords.at(Filler);

    bool ok = exchange(frame) != 0;
    for (int i = 1; i < frame.size(); ++i) {
        // Once one word fails, ok stays false and each later word logs the error too.
        if (frame.at(i) != acknowledgeWords.at(Done) || !ok) {
            ok = false;
            qDebug() << "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX Set params Error:  ";
        }
    }
    return ok;
}

QByteArray TB407_SPI_Device::upload(Command command, int words, Acknowledge first, Acknowledge last, bool* ok,
                                    bool report)
{
    words = qMax(0, words);
    SpiFrame frame{commandWords.at(command)};
    // Two extra words make room for the start and end acknowledges: 2500 points give 2503
    // segments, with the start at 1, data at 2 to 2501 and the end at 2502.
    for (int i = 0; i < words + 2; ++i)
        frame << commandWords.at(Filler);
    const bool done = exchange(frame) != 0 && frame.at(1) == acknowledgeWords.at(first)
        && frame.last() == acknowledgeWords.at(last);
    if (!done) {
        if (report)
            qDebug() << "Data set to 0!";
        for (QByteArray& segment : frame)
            segment = QByteArray(2, '\0');
    }
    if (ok)
        *ok = done;
    QByteArray data;
    data.reserve(2 * words);
    for (int i = 2; i <= words + 1; ++i)
        data += frame.at(i);
    return data;
}

QByteArray TB407_SPI_Device::uploadMeasurement(int channelNumber, bool* ok)
{
    if (channelNumber == 1)
        return upload(Upload2, points2, UploadStart, UploadEnd, ok, true);
    return upload(Upload1, points1, UploadStart, UploadEnd, ok, true);
}

QByteArray TB407_SPI_Device::readAdditionalData(bool* ok)
{
    return upload(AdditionalData, additionalDataWords, AdditionalStart, AdditionalEnd, ok, false);
}
