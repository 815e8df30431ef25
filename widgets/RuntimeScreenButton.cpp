#include "widgets/RuntimeScreenButton.h"

#include <QImage>
#include <QPixmap>
#include <QStyle>

#include "core/PacedAction.h"
#include "echogram/EchogramColorPalettes.h"
#include "ui_RuntimeScreenButton.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/KeptButtonFace.h"
#include "widgets/TextFitting.h"
#include "widgets/ThemeColorSingleton.h"
#include "widgets/TintedArrow.h"

namespace {

[[maybe_unused]] const int buttonTypeId = qRegisterMetaType<ButtonType>("ButtonType");

// A word list with each word's italic form, built once.
struct ItalicWords {
    QStringList words;
    QStringList marked;
    explicit ItalicWords(const QStringList& list)
        : words(list)
    {
        for (const QString& word : list)
            marked.append("<i>" + word + "</i>");
    }
};

const ItalicWords& titleWords()
{
    static const ItalicWords list({"DPTH", "Fwd", "Aft", "Strb", "Port", "Alarm", "Auto", "Frequency", "Gain",
                                   "Power", "GPS", "Heading", "Range", "ROT", "Speed", "SOG", "STW",
                                   QString::fromUtf8("°/min")});
    return list;
}

const ItalicWords& valueWords()
{
    static const ItalicWords list({"min", "ft", "fm", "m", "hr", "kHz", QString::fromUtf8("°"), "ON", "off"});
    return list;
}


// What a text of thin smoothed strokes needs in its full colour so that its strokes read.
const double thinTextContrast = 3.3;

void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

RuntimeScreenButton::RuntimeScreenButton(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::RuntimeScreenButton)
    , integrityFrame(new PacedAction([this] { applyIntegrity(); }, PacedAction::frameIntervalMs,
                                     QStringLiteral("integrity_frame_timer"), this))
    , modeFrame(new PacedAction([this] { applyMode(); }, PacedAction::frameIntervalMs,
                                QStringLiteral("mode_frame_timer"), this))
{
    ui->setupUi(this);
    const auto pace = [this](FramedText& text, QLabel* label, const QString& timerName) {
        text.label = label;
        text.given = text.wanted = label->text();
        text.frame = new PacedAction([&text] { text.showFrame(); }, PacedAction::frameIntervalMs, timerName, this);
    };
    pace(titleText, ui->text_label, QStringLiteral("title_frame_timer"));
    pace(valueText, ui->value_label, QStringLiteral("value_frame_timer"));
    // A title longer than its strip is set smaller rather than cut; so is a value wider than the room its
    // arrows leave it.
    TextFitter::keepWhole(ui->text_label);
    TextFitter::keepWhole(ui->value_label);
    setIntegrityOk(true);
    reloadUpAndDownArrowIcons(Bright_Green);
    ui->arrow_down->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->arrow_up->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->value_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            qOverload<enum_ColorPalette>(&RuntimeScreenButton::reloadUpAndDownArrowIcons));
    // The push areas lie over the echogram and are painted with each of its frames: while untouched they draw
    // nothing, and their paints are skipped; a theme change makes them look again.
    for (QPushButton* area : {ui->single_btn, ui->up_btn, ui->down_btn}) {
        KeptButtonFace* face = KeptButtonFace::keep(area);
        connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, face, &KeptButtonFace::forget);
    }

    connect(ui->down_btn, &QPushButton::pressed, this, [this] { emit buttonPressed(DownButton); });
    connect(ui->up_btn, &QPushButton::pressed, this, [this] { emit buttonPressed(UpButton); });
    connect(ui->single_btn, &QPushButton::pressed, this, [this] { emit buttonPressed(SingleButton); });
    connect(ui->down_btn, &QPushButton::released, this, &RuntimeScreenButton::buttonReleased);
    connect(ui->up_btn, &QPushButton::released, this, &RuntimeScreenButton::buttonReleased);
    connect(ui->single_btn, &QPushButton::released, this, &RuntimeScreenButton::buttonReleased);
}

RuntimeScreenButton::~RuntimeScreenButton()
{
    delete ui;
}

void RuntimeScreenButton::setTextWithItalicWords(QString& text, const QStringList& words,
                                                 const QStringList& markedWords)
{
    // One pass over the words of the text: no marked word is in the list.
    QStringList parts = text.split(QLatin1Char(' '));
    bool marked = false;
    for (QString& part : parts) {
        const int i = words.indexOf(part);
        if (i >= 0) {
            part = markedWords.at(i);
            marked = true;
        }
    }
    if (marked)
        text = parts.join(QLatin1Char(' '));
}

namespace {

QString titleShown(QString text)
{
    RuntimeScreenButton::setTextWithItalicWords(text, titleWords().words, titleWords().marked);
    // The title is shown as rich text, which takes a line break in the text for a blank.
    return text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString valueShown(QString text)
{
    RuntimeScreenButton::setTextWithItalicWords(text, valueWords().words, valueWords().marked);
    return text;
}

QString plainShown(QString text)
{
    return text;
}

} // namespace

void RuntimeScreenButton::setTitle(QString text)
{
    showTitle(text, titleShown(text), false);
}

void RuntimeScreenButton::setValue(QString text)
{
    showValue(text, valueShown(text), false);
}

void RuntimeScreenButton::followTitle(QString text)
{
    titleText.follow(text, titleShown);
}

void RuntimeScreenButton::followValue(QString text)
{
    valueText.follow(text, valueShown);
}

void RuntimeScreenButton::followPlainTitle(const QString& text)
{
    titleText.follow(text, plainShown);
}

void RuntimeScreenButton::followPlainValue(const QString& text)
{
    valueText.follow(text, plainShown);
}

void RuntimeScreenButton::showTitle(const QString& given, const QString& shown, bool withinFrame)
{
    titleText.show(given, shown, withinFrame);
}

void RuntimeScreenButton::showValue(const QString& given, const QString& shown, bool withinFrame)
{
    valueText.show(given, shown, withinFrame);
}

// A text shown at once also stands for what a frame holds back: its end shows the newer text again.
void RuntimeScreenButton::FramedText::show(const QString& givenText, const QString& shown, bool withinFrame)
{
    given = givenText;
    givenShaping = nullptr;
    shapingPending = false;
    if (!withinFrame) {
        wanted = shown;
        label->setText(shown);
    } else if (shown != wanted) {
        wanted = shown;
        frame->request();
    }
}

void RuntimeScreenButton::FramedText::follow(const QString& givenText, Shaping shaping)
{
    if (givenText == given && shaping == givenShaping)
        return;
    given = givenText;
    givenShaping = shaping;
    shapingPending = true;
    frame->request();
}

void RuntimeScreenButton::FramedText::showFrame()
{
    if (shapingPending) {
        wanted = givenShaping(given);
        shapingPending = false;
    }
    label->setText(wanted);
}

void RuntimeScreenButton::setIntegrityOk(bool ok)
{
    integrityWanted = ok;
    applyIntegrity();
}

void RuntimeScreenButton::followIntegrityOk(bool ok)
{
    if (ok == integrityWanted)
        return;
    integrityWanted = ok;
    integrityFrame->request();
}

void RuntimeScreenButton::applyIntegrity()
{
    const bool ok = integrityWanted;
    for (QWidget* widget : {static_cast<QWidget*>(ui->single_btn), static_cast<QWidget*>(ui->value_label),
                            static_cast<QWidget*>(ui->text_label)}) {
        // The parts' rules select on the property: they are polished again only when it changes, not each
        // time a shown value repeats it.
        const QVariant current = widget->property("integrityOk");
        if (current.isValid() && current.toBool() == ok)
            continue;
        widget->setProperty("integrityOk", ok);
        repolish(widget);
    }
}

void RuntimeScreenButton::setSingleButtonMode(bool single)
{
    singleModeWanted = int(single);
    applyMode();
}

void RuntimeScreenButton::followSingleButtonMode(bool single)
{
    if (int(single) == singleModeWanted)
        return;
    singleModeWanted = int(single);
    modeFrame->request();
}

void RuntimeScreenButton::applyMode()
{
    // Shown already: the steps would leave the children as they are.
    if (singleModeShown == singleModeWanted)
        return;
    singleModeShown = singleModeWanted;
    if (singleModeWanted == 1) {
        ui->arrow_down->hide();
        ui->arrow_up->hide();
        ui->up_btn->hide();
        ui->down_btn->hide();
        ui->single_btn->show();
        ui->single_btn->raise();
        ui->value_label->show();
        ui->value_label->raise();
        return;
    }
    for (QWidget* widget : {static_cast<QWidget*>(ui->up_btn), static_cast<QWidget*>(ui->down_btn),
                            static_cast<QWidget*>(ui->arrow_down), static_cast<QWidget*>(ui->arrow_up)})
        widget->show();
    for (QWidget* widget : {static_cast<QWidget*>(ui->up_btn), static_cast<QWidget*>(ui->down_btn),
                            static_cast<QWidget*>(ui->arrow_down), static_cast<QWidget*>(ui->arrow_up)})
        widget->raise();
}

void RuntimeScreenButton::setButtonsDefault(bool on)
{
    ui->single_btn->setDefault(on);
    ui->down_btn->setDefault(on);
    ui->up_btn->setDefault(on);
}

void RuntimeScreenButton::setTitleBackground()
{
    ui->text_label->setStyleSheet("border:transparent; background-color: rgba(90, 90, 90, 220);");
    // Title and value lie on the grey band over the echogram; where a theme colour hardly shows on it, they take
    // that colour moved in lightness, with some contrast to spare: a title set small in italics is drawn so thin
    // that its smoothed strokes never reach the full colour. The labels' own rules (the value's integrity
    // colour) still outrank these.
    static const QString readable = CustomColorDefinitions::readableThemeRules(
        QStringLiteral("QLabel"), EchogramColorPalettes().facesOverInactiveColors({QColor(90, 90, 90, 220)}),
        QString(), thinTextContrast);
    if (!styleSheet().contains(readable))
        setStyleSheet(styleSheet() + readable);
}

void RuntimeScreenButton::reloadUpAndDownArrowIcons(enum_ColorPalette color_enum)
{
    reloadUpAndDownArrowIcons(CustomColorDefinitions::getColor(color_enum));
}

void RuntimeScreenButton::reloadUpAndDownArrowIcons(QColor color)
{
    const QPixmap up = tintedArrow(":/Resources/arrow_up", color);
    const QPixmap down = tintedArrow(":/Resources/arrow_down", color);
    ui->arrow_down->setPixmap(down);
    ui->arrow_up->setPixmap(up);
}
