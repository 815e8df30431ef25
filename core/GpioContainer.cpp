/*
 * Owns the board's lines and connects them to the buzzer and to the edge-watching thread. The
 * constructor sets the first line as an output and the next two as inputs. Once
 * startAuxInterrupts() has run, an edge travels from the thread's emitInterrupt to
 * lineInterrupted(), which reads the line and emits signalAuxInterrupt. The buzzer is looked up by
 * the platform layer's number at each switch, so it may be any of the lines held here.
 */
#include "core/GpioContainer.h"

#include "core/GpioInterrupt.h"
#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"
#include "core/ThreadStart.h"

GpioContainer::GpioContainer(QObject* parent)
    : QObject(parent)
    , firstLine(QStringLiteral("152"), QStringLiteral("E24"))
    , secondLine(QStringLiteral("151"), QStringLiteral("E23"))
    , thirdLine(QStringLiteral("114"), QStringLiteral("D18"))
{
    firstLine.setDirection(1);
    secondLine.setDirection(0);
    thirdLine.setDirection(0);
}

// Left to QObject's own clean-up of children, the thread would be deleted only after the line
// members are gone.
GpioContainer::~GpioContainer()
{
    // The thread ends before the lines it reports on.
    delete interrupts;
}

bool GpioContainer::startAuxInterrupts()
{
    if (!SystemInformation::instance()->isLinux)
        return false;
    // Lines and connection are set up once; a later call starts the same object again, since a
    // second connection would announce each edge twice.
    if (!interrupts) {
        interrupts = new GpioInterrupt(this);
        const QString buzzer = PlatformLayer::buzzerLineNumber();
        QList<GpioLine> inputs{secondLine, thirdLine};
        inputs += furtherLines;
        for (const GpioLine& line : qAsConst(inputs)) {
            if (line.getNumber() != buzzer)
                interrupts->addLine(line);
        }
        // The signal is emitted in the watching thread while this object lives in another, so Qt
        // queues the call: the slot runs in the container's thread, which needs a running event
        // loop.
        connect(interrupts, &GpioInterrupt::emitInterrupt, this, &GpioContainer::lineInterrupted);
    }
    return ThreadStart::start(interrupts, QStringLiteral("GPIO interrupts"), QThread::InheritPriority,
                              QStringLiteral("the auxiliary inputs' edges are not reported"));
}

void GpioContainer::lineInterrupted(const QString& source)
{
    QList<GpioLine*> inputs{&secondLine, &thirdLine};
    for (GpioLine& line : furtherLines)
        inputs.append(&line);
    // The value is read when the queued call runs, not at the edge: a short pulse that is over by
    // then gives two signals, both with false.
    for (GpioLine* line : qAsConst(inputs)) {
        if (line->getName() == source) {
            emit signalAuxInterrupt(source, line->readValue());
            return;
        }
    }
}

GpioLine* GpioContainer::findLine(const QString& number, const QString& name)
{
    if (number == firstLine.getNumber() || number == secondLine.getNumber()) {
        if (name == firstLine.getName())
            return &firstLine;
        if (name == secondLine.getName())
            return &secondLine;
    }
    for (GpioLine& line : furtherLines) {
        if (line.getNumber() == number && line.getName() == name)
            return &line;
    }
    return nullptr;
}

// Matches by number alone and includes the third line, unlike findLine. With no match it returns
// null, and switching the buzzer then does nothing.
GpioLine* GpioContainer::buzzerLine()
{
    const QString number = PlatformLayer::buzzerLineNumber();
    for (GpioLine* line : {&firstLine, &secondLine, &thirdLine}) {
        if (line->getNumber() == number)
            return line;
    }
    for (GpioLine& line : furtherLines) {
        if (line.getNumber() == number)
            return &line;
    }
    return nullptr;
}

void GpioContainer::touchBeep()
{
}

void GpioContainer::buzzerOn()
{
    if (!SystemInformation::instance()->isLinux)
        return;
    if (GpioLine* line = buzzerLine())
        line->writeValue(true);
}

void GpioContainer::buzzerOff()
{
    if (!SystemInformation::instance()->isLinux)
        return;
    if (GpioLine* line = buzzerLine())
        line->writeValue(false);
}

// Goes through the virtual buzzerOn, so an override takes effect here too; the buzzer stays on
// until buzzerOff is called.
void GpioContainer::sounderTestOn()
{
    buzzerOn();
}

QString GpioContainer::getAuxSource(int) const
{
    return QStringLiteral("No_Aux");
}

QString GpioContainer::getAuxName(int) const
{
    return QStringLiteral("No_Aux");
}

QStringList GpioContainer::getAuxInputs() const
{
    return {};
}

bool GpioContainer::isAuxInputActive(int) const
{
    return false;
}
