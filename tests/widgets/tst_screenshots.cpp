/*
 * Turns each name of a data table into a widget, paints it over a fixed backdrop into an image,
 * saves that as a PNG and compares the widget and the pixels with what is expected. The name ties
 * the stages together: build() makes the widget, screenshots() renders and saves it, and
 * checkDrawing() picks the check that belongs to it. Several rows set values in shared instances
 * such as ESDataClass before or after they create their widget, and the checks read expected
 * texts, palettes and rows back from the same instances. Size, table number and property names
 * chosen in build() are therefore part of what the checks rely on, and have to change together
 * with them.
 */
#include <algorithm>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "ImageSamples.h"
#include "NamedChild.h"
#include "ScreenChecks.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/SetupSerializableClass.h"
#include "data/ValidatedObject.h"
#include "echogram/EchogramColorPalettes.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/ColorBar.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/DimmingSetupScreen.h"
#include "widgets/SerializableBasedGenericSetup.h"
#include "widgets/AuxStatesDisplayingWidget.h"
#include "widgets/CustomDialog.h"
#include "widgets/DisplayButton.h"
#include "widgets/ExtendedRuntimeScreenButton.h"
#include "widgets/InformationWidget.h"
#include "widgets/OutlinedTextLabel.h"
#include "widgets/SystemResetDialog.h"
#include "widgets/ThemeColorSingleton.h"

// Renders the toolkit's dialogs and small widgets offscreen into PNG files in the working folder, to be
// looked at by eye, and checks what each of them drew: the texts fit their widgets, the parts the screen must
// show lie wholly inside it, and sample pixels have the colours the widgets are drawn in.
class TestScreenshots : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two slots by the _data suffix: this one fills the table, then
    // screenshots() runs once for each row.
    void screenshots_data();
    void screenshots();
};

// Four settings of a serial port, for a generated page.
class PortSettings : public SetupSerializableClass
{
    Q_OBJECT
    Q_CLASSINFO("Baud", "type=enum name=Baud enumList=4800;38400")
    Q_CLASSINFO("InputEnabled", "type=enum name=InputEnabled nameToDisplay=Input_Enabled enumList=Off;On")
    Q_CLASSINFO("TalkerId", "type=value name=TalkerId nameToDisplay=Talker_Id isNumeric=false")
    Q_CLASSINFO("Output", "type=enum name=Output labelText=Sent_Sentences enumList=A;B")
public:
    // The name given here has to agree with the object names looked up later, such as
    // es_st_Baud_NmeaPort1Setup_btn in the table and in checkGeneratedPage().
    PortSettings() : SetupSerializableClass(nullptr, "NmeaPort1Setup") {}
};

namespace {
// Returns a new widget without a parent, which the caller must delete. What a branch sets in the
// shared instances is not put back afterwards, so a later row starts from the values an earlier
// one left.
QWidget* build(const QString& name)
{
    if (name == "dimming_night") {
        // The preset is chosen before the page is created, so the page comes up with it already in
        // force; checkDimmingPage() expects NightDimmingSetup_btn to be checked and compares the
        // colours with the night setup.
        ESDataClass::instance()->getLocalSetup()->getDimmingSetup()->setDimmingPreset("N");
        auto* page = new DimmingSetupScreen;
        page->show();
        return page;
    }
    if (name == "color_bar") {
        auto* bar = new ColorBar;
        bar->setStyleSheet("background-color:black;");
        bar->resize(261, 16);
        // checkColorBar() takes its expected colours from table 1 as well, so the two numbers have
        // to stay equal.
        bar->setColorsVector(ESDataClass::instance()->getColorPalettes()->getColorTable(1));
        return bar;
    }
    if (name == "generated_page") {
        // Static, because the page receives a pointer to the settings and lives on after this
        // function returns; a plain local object would be gone by the time the page is rendered.
        static PortSettings settings;
        auto* page = new SerializableBasedGenericSetup;
        page->init(&settings, QSize(291, 300), {}, {});
        // A fixed text replaces whatever the buttons show, so their width does not depend on a
        // setting's value. checkGeneratedPage() compares the labels' texts and uses the buttons
        // just for their position.
        for (QPushButton* button : page->findChildren<QPushButton*>())
            button->setText("38400");
        return page;
    }
    if (name == "information_panel") {
        // Three lines; the display supply is above its limits.
        ESDataInfoClass* root = ESDataInfoClass::instance();
        // Both names must lead to a source object that is a ValidatedObject, as the result of the
        // cast is dereferenced at once.
        for (const char* name : {"DepthSurface", "Cu24V"})
            qobject_cast<ValidatedObject*>(root->getRuntimePropertyInfo(name)->getSourceObject())->setPropertyValid(name, true);
        // The values go in as text records through the runtime's deserializer, the first one as
        // Type_Runtime,SingleProperty,ESRuntime,DepthSurface=12.4. The 30.5 of Cu24V is what makes
        // checkInformationPanel() expect a coloured background in the third line.
        for (const char* record : {"DepthSurface=12.4", "Cu24V=30.5"})
            ESDataClass::instance()->getRuntime()->deserializeSingleProperty(QString("Type_Runtime,SingleProperty,ESRuntime,") + record);
        auto* panel = new InformationWidget;
        panel->setBaseSize(481, 371);
        panel->resize(481, 371);
        // The order of this list is the order of the table's rows, which checkInformationPanel()
        // repeats. The cast gives the braced list a single element type, without which the loop
        // would not compile.
        for (PropertyInfo* info : {root->getRuntimePropertyInfo("DepthSurface"),
                                   static_cast<PropertyInfo*>(root->getSetupPropertyInfo("es", "AlarmShallow", "AlertSetup")),
                                   root->getRuntimePropertyInfo("Cu24V")}) {
            info->updateGUI();
            panel->addInformation(info);
        }
        panel->show();
        return panel;
    }
    if (name == "bound_button") {
        auto* button = new ExtendedRuntimeScreenButton(QSize(340, 126));
        button->resize(340, 126);
        // As on a runtime page: the push areas only frame the title and the value below them.
        button->setStyleSheet("QPushButton { background-color: transparent; border: 1px solid rgb(120, 120, 120); }"
                              "QLabel { color: rgb(82, 255, 96); }");
        button->setSingleButtonMode(false);
        button->setPropertyInfo(ESDataInfoClass::instance()->getSetupPropertyInfo("es", "ScalesDepth", "OptionsSetup"),
                                true, true);
        return button;
    }
    if (name == "dialog_question" || name == "dialog_warning") {
        auto* dialog = new CustomDialog;
        dialog->resize(800, 480);
        // The second argument selects the look. After "q" the checks expect the buttons Yes and
        // No; after "x" they expect ok_btn to be hidden and cancel_btn to read Ok.
        if (name == "dialog_question")
            dialog->showDialog("Do you want to turn off the auto functions?", "q");
        else
            dialog->showDialog("Wrong password!", "x");
        return dialog;
    }
    if (name == "restart_dialog") {
        auto* dialog = new SystemResetDialog;
        dialog->resize(800, 480);
        return dialog;
    }
    if (name == "aux_lamps_5") {
        auto* lamps = new AuxStatesDisplayingWidget;
        // Set after the widget was created, so the lamps have to take up a state that arrives
        // later. 5 is binary 101, the first and the third bit.
        ESDataClass::instance()->communicationInformation->setAuxStates(5);
        return lamps;
    }
    if (name == "display_selected" || name == "display_not_selected") {
        auto* tile = new DisplayButton(nullptr, QSize(160, 120));
        tile->setSelected(name == "display_selected");
        return tile;
    }
    // A name that matched no branch above ends here, outlined_label among them. A misspelt name
    // thus still yields a widget, and the row fails later, when checkDrawing() finds no check for
    // it.
    auto* label = new OutlinedTextLabel;
    QFont font;
    font.setPixelSize(30);
    label->setTextFont(font);
    label->setTextColor(QColor(82, 255, 96));
    label->setOutlineColor(Qt::black);
    label->setOutlineWidth(2);
    label->setBackgroundColor(QColor(40, 40, 40, 200));
    label->setText("12.5 <i>m</i>");
    // The text given for the size, 888.8 m, is longer than the 12.5 m on show.
    // checkOutlinedLabel() then requires the label's size to equal its size hint.
    label->adjustSizeToText("888.8 m");
    return label;
}

// The colour every screen is grabbed on: what shows where a widget leaves its background transparent.
const QColor backdrop(70, 90, 110);

// `top`, drawn with its alpha over the opaque `below`.
QColor over(const QColor& top, const QColor& below)
{
    // Adding 127 before the division rounds to the nearest value instead of down. For 40 with
    // alpha 240 over 70 the sum is 9600 + 1050 = 10650; with 127 added it gives 42, without it 41.
    // The result is an opaque colour, like the pixels of the filled image.
    const auto mix = [&](int a, int b) { return (a * top.alpha() + b * (255 - top.alpha()) + 127) / 255; };
    return QColor(mix(top.red(), below.red()), mix(top.green(), below.green()), mix(top.blue(), below.blue()));
}

// The message dialog in either of its looks: frame, message and buttons in their fixed colours on a
// dialog that is transparent outside the frame.
void checkMessageDialog(QWidget* dialog, const QImage& image, const QString& message, const QString& okText,
                        const QString& cancelText)
{
    auto* frame = NAMED_CHILD(QWidget, dialog, "dialog_widget");
    auto* label = NAMED_CHILD(QLabel, dialog, "label");
    auto* ok = NAMED_CHILD(QPushButton, dialog, "ok_btn");
    auto* cancel = NAMED_CHILD(QPushButton, dialog, "cancel_btn");
    QCOMPARE(label->text(), message);
    QCOMPARE(cancel->text(), cancelText);
    // An empty okText means that no affirmative button is expected. isVisibleTo() tells whether
    // the button would show if the dialog did, so it also works for a dialog that is not on the
    // screen; isVisible() would be false there.
    QCOMPARE(ok->isVisibleTo(dialog), !okText.isEmpty());
    if (!okText.isEmpty()) {
        QCOMPARE(ok->text(), okText);
        QVERIFY2(ok->geometry().right() < cancel->geometry().left(), "the affirmative button is not on the left");
    }
    const QColor green(82, 255, 96);
    // Each point is in the coordinates of the widget named beside it, so it stays valid when the
    // layout moves that widget. The frame's background is translucent: rgb(40, 40, 40) with alpha
    // 240 over the backdrop is expected as rgb(42, 43, 44).
    QList<Sample> samples{
        {"outside the frame", dialog, QPoint(10, 10), backdrop, 0},
        {"frame border", frame, QPoint(2, frame->height() / 2), QColor(170, 170, 170)},
        {"frame background", frame, QPoint(40, frame->height() - 20), over(QColor(40, 40, 40, 240), backdrop)},
        {"right button face", cancel, QPoint(10, cancel->height() / 2), QColor(130, 130, 130)},
        {"right button border", cancel, QPoint(0, cancel->height() / 2), QColor(99, 99, 99), 8},
    };
    if (!okText.isEmpty())
        samples << Sample{"left button face", ok, QPoint(10, ok->height() / 2), QColor(130, 130, 130)};
    verifySamples(image, dialog, samples);
    // Pixels of the colour are counted over the whole label, since the place of a single stroke
    // depends on the font. Smoothed glyph edges are blends that miss the tolerance of 6, so the
    // limit is far below the area of the text.
    QVERIFY2(pixelsNear(image, dialog, label, green, 6) > 20, "the message is not drawn in rgb(82, 255, 96)");
    // The buttons' green is lightened until it reads on their grey.
    QVERIFY2(pixelsNear(image, dialog, cancel, CustomColorDefinitions::readableOn(green, QColor(130, 130, 130)), 6) > 5,
             "the button text is not drawn in the green that reads on the button");
}

// Checks the arrangement first and the pixels after it, so a misplaced description is reported by
// name before any colour is looked at.
void checkRestartDialog(QWidget* dialog, const QImage& image)
{
    auto* frame = NAMED_CHILD(QWidget, dialog, "framed_dialog");
    // Each option button has its description beside it on the right.
    for (const auto& pair : {qMakePair(QString("restart_btn"), QString("title_label_3")),
                             qMakePair(QString("restore_except_io_btn"), QString("title_label_4")),
                             qMakePair(QString("restore_all_btn"), QString("title_label_5"))}) {
        // geometry() is relative to the parent, so the comparison below holds as long as a button
        // and its description share one.
        const QRect button = NAMED_CHILD(QWidget, dialog, pair.first)->geometry();
        const QRect label = NAMED_CHILD(QWidget, dialog, pair.second)->geometry();
        // Beside means that the label starts right of the button's last column and that its
        // vertical centre lies strictly between the button's top and bottom; their heights may
        // differ.
        QVERIFY2(label.left() > button.right() && label.center().y() > button.top()
                     && label.center().y() < button.bottom(),
                 qPrintable(pair.second + " is not beside " + pair.first));
    }
    // This frame lets more of the backdrop through than the message dialog's, with alpha 220
    // against 240, so its background is expected as rgb(44, 47, 50).
    QList<Sample> samples{
        {"outside the frame", dialog, QPoint(10, 10), backdrop, 0},
        {"frame border", frame, QPoint(2, frame->height() / 2), QColor(170, 170, 170)},
        {"frame background", frame, QPoint(40, frame->height() - 20), over(QColor(40, 40, 40, 220), backdrop)},
    };
    for (const char* name : {"restart_btn", "restore_except_io_btn", "restore_all_btn", "cancel_btn"}) {
        auto* button = NAMED_CHILD(QWidget, dialog, name);
        samples << Sample{QString(name) + " face", button, QPoint(6, button->height() / 2), QColor(130, 130, 130)};
    }
    verifySamples(image, dialog, samples);
    const QColor green(82, 255, 96);
    for (const char* name : {"title_label", "title_label_3", "title_label_4", "title_label_5"})
        QVERIFY2(pixelsNear(image, dialog, NAMED_CHILD(QWidget, dialog, name), green, 6) > 5,
                 qPrintable(QString(name) + " is not drawn in rgb(82, 255, 96)"));
    // The buttons' green is lightened until it reads on their grey.
    QVERIFY2(pixelsNear(image, dialog, NAMED_CHILD(QWidget, dialog, "cancel_btn"),
                        CustomColorDefinitions::readableOn(green, QColor(130, 130, 130)), 6) > 5,
             "cancel_btn is not drawn in the green that reads on the button");
}

// Looks at the lamps twice, first at the pixmap each label holds and then at the pixel drawn at
// its centre, and goes on to the room of the texts and the stripes of the rows.
void checkAuxLamps(QWidget* lamps, const QImage& image)
{
    // The state 5 sets the bits of Aux Output 1 and Aux Output 3 Relay.
    const QImage on = QPixmap(":/Resources/led_on").toImage();
    const QImage off = QPixmap(":/Resources/led_off").toImage();
    // Two images that failed to load are both null and compare equal, also to the image of a label
    // without a pixmap, so a missing resource must stop the check here.
    QVERIFY(!on.isNull() && !off.isNull());
    for (const auto& led : {qMakePair(QString("auxOutput1Status"), true),
                            qMakePair(QString("auxOutput2Status"), false),
                            qMakePair(QString("auxOutput3RelayStatus"), true),
                            qMakePair(QString("auxInput4Status"), false)}) {
        // The tag selects the overload that returns the pixmap itself instead of a pointer to it.
        const QPixmap shown = NAMED_CHILD(QLabel, lamps, led.first)->pixmap(Qt::ReturnByValue);
        QVERIFY2(shown.toImage() == (led.second ? on : off),
                 qPrintable(led.first + (led.second ? " is not lit" : " is lit")));
    }
    // Lit and dark lamps look different on the screen, and alike among themselves.
    const auto centre = [&](const char* name) {
        const QWidget* led = namedChild<QWidget>(lamps, name);
        if (!led)
            return QColor();
        // The image is laid out in the coordinates of the whole widget, so the lamp's own centre
        // has to be mapped there first.
        return image.pixelColor(led->mapTo(lamps, led->rect().center()));
    };
    // These three comparisons settle all four lamps: if output 1 matches output 3, output 2
    // matches input 4, and output 1 differs from output 2, the lit pair differs from the dark
    // pair.
    QVERIFY(centre("auxOutput1Status") != centre("auxOutput2Status"));
    QCOMPARE(centre("auxOutput1Status"), centre("auxOutput3RelayStatus"));
    QCOMPARE(centre("auxOutput2Status"), centre("auxInput4Status"));
    // The table's labels draw their texts inside a margin of 10 pixels, which the shared check does not
    // leave out of the room it measures.
    QString header;
    QStringList rows;
    for (const QLabel* label : lamps->findChildren<QLabel*>()) {
        // The lamps are labels too, but a QLabel that holds a pixmap has no text, so they drop out
        // here.
        if (label->text().isEmpty())
            continue;
        const int margin = label->margin();
        // The margin counts on both sides: one of 10 pixels leaves 180x20 of a contents rectangle
        // of 200x40.
        const QRect inside = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        // The rectangle is far larger than any of the texts, so it neither wraps nor limits them.
        // The alignment shifts the result inside it, which does not matter, as just the size is
        // used.
        const QSize needed = label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), int(label->alignment()),
                                                               label->text()).size();
        if (needed.width() <= inside.width() && needed.height() <= inside.height())
            continue;
        const QString fault = QString("%1: \"%2\" needs %3x%4, has %5x%6")
                                  .arg(label->objectName(), label->text())
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(inside.width())
                                  .arg(inside.height());
        // Faults are collected instead of ending at the first one. The header's is kept apart and
        // reported first; as its check leaves the function, the rows' faults appear once the
        // header fits.
        if (label->objectName() == "label_6")
            header = fault;
        else
            rows << fault;
    }
    QVERIFY2(header.isEmpty(), qPrintable(header));
    QVERIFY2(rows.isEmpty(), qPrintable(rows.join('\n')));
    // The rows alternate between two light greys under a header in the darker one.
    const auto row = [&](const char* name, const QColor& colour) {
        // A label that is not found gives a sample without a widget at point 0,4. Four pixels down
        // is still within the labels' margin of 10, above the text, so the sample meets the bare
        // colour of the row.
        const QWidget* label = namedChild<QWidget>(lamps, name);
        return Sample{name, label, QPoint(label ? label->width() / 2 + 50 : 0, 4), colour, 0};
    };
    const QList<Sample> striped = {row("label_4", QColor(230, 230, 230)), row("label", QColor(245, 245, 245)),
                                   row("label_3", QColor(230, 230, 230)), row("label_5", QColor(245, 245, 245)),
                                   row("label_7", QColor(230, 230, 230))};
    // The lambda has to return a sample and cannot leave this function itself. A failure recorded
    // while the list was built therefore ends the check here, before the samples are used.
    if (QTest::currentTestFailed())
        return;
    verifySamples(image, lamps, striped);
}

void checkDisplayTile(QWidget* tile, const QImage& image, bool selected)
{
    const int w = tile->width();
    const int h = tile->height();
    const QColor frameGrey(200, 200, 200);
    // The icon of the state fills the tile; where its screen lies, the grab shows the icon's pixel.
    const QImage icon = QImage(selected ? ":/Resources/display_selected.png" : ":/Resources/display_not_selected.png");
    QVERIFY(!icon.isNull());
    const QPoint onScreen(w / 4, h / 4);
    // Scales the point from the tile to the icon, which may have another size: 40,30 on a tile of
    // 160x120 is read at 80,60 in an icon of 320x240. Scaling blends neighbouring pixels, hence
    // the wider tolerance of 12 for this sample.
    const QColor iconPixel = icon.pixelColor(onScreen.x() * icon.width() / w, onScreen.y() * icon.height() / h);
    verifySamples(image, tile,
                  {{"left frame", tile, QPoint(1, h / 2), frameGrey},
                   {"right frame", tile, QPoint(w - 2, h / 2), frameGrey},
                   {"top frame", tile, QPoint(w / 2, 1), frameGrey},
                   {"bottom frame", tile, QPoint(w / 2, h - 2), frameGrey},
                   {"icon", tile, onScreen, iconPixel, 12}});
    QVERIFY2(pixelsNear(image, tile, tile, Qt::white, 4) > 30, "the model name is not drawn in white");
}

// The text's outline in its own colour, the glyphs filled in theirs, all on a translucent plate that leaves
// a margin round the text.
void checkOutlinedLabel(QWidget* label, const QImage& image)
{
    QCOMPARE(label->size(), label->sizeHint());
    const QColor fill(82, 255, 96);
    const QColor plate = over(QColor(40, 40, 40, 200), backdrop);
    // Both rectangles start out null. Uniting a null rectangle with another gives the other, so
    // each one grows into the bounding box of the pixels found: glyphs for the black outline,
    // filled for the text colour.
    QRect glyphs;
    QRect filled;
    int fillPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colourNear(colour, Qt::black, 12))
                glyphs |= QRect(x, y, 1, 1);
            if (colourNear(colour, fill, 12))
                filled |= QRect(x, y, 1, 1);
            // So close that no blend of the fill with the outline passes: the 2 pixel outline leaves only
            // the glyphs' widest parts to the fill.
            fillPixels += colourNear(colour, fill, 4) ? 1 : 0;
        }
    }
    QVERIFY2(fillPixels > 0, "the glyphs are not filled in the text colour");
    // Compares bounding boxes, not shapes. The check before it found at least one fill pixel, so
    // filled is not null here; contains() is false for a null rectangle.
    QVERIFY2(glyphs.contains(filled), "the fill is not inside the outline");
    // 3 pixels beside the outlined text, half way down, lies the plate.
    verifySamples(image, label,
                  {{"plate left of the text", label, QPoint(glyphs.left() - 3, glyphs.center().y()), plate},
                   {"plate right of the text", label, QPoint(glyphs.right() + 3, glyphs.center().y()), plate}});
}

// Expects the night preset that build() selected. The row, the palette and the preview colour are
// read from the night setup rather than written down here, so other stored values do not break the
// check.
void checkDimmingPage(QWidget* page, const QImage& image)
{
    ESDataClass* data = ESDataClass::instance();
    LocalDimmingSetup* night = data->getLocalSetup()->getDimmingSetupContainer()->getNightDimmingSetup();
    // Only page A's bar shows, without its page label.
    for (const char* name : {"label_page_A_echocolor", "Page_B_Color_Bar", "label_page_B_echocolor",
                             "Page_C_Color_Bar", "label_page_C_echocolor"}) {
        auto* hidden = page->findChild<QWidget*>(name);
        // A widget that is missing fails just like one that shows; the message is its name in both
        // cases.
        QVERIFY2(hidden && !hidden->isVisibleTo(page), name);
    }
    QVERIFY(NAMED_CHILD(QPushButton, page, "NightDimmingSetup_btn")->isChecked());
    auto* list = NAMED_CHILD(QListWidget, page, "theme_list");
    QCOMPARE(list->count(), CustomColorDefinitions::colorNames.size());
    // The palette number serves as the row in the list and as the index for
    // CustomColorDefinitions::getColor(), so the list must keep the order of those colours.
    QCOMPARE(list->currentRow(), night->getColorPalette());

    // Weak, Signal Strength and Strong stand above the bar, left to right.
    const QRect bar = NAMED_CHILD(QWidget, page, "Page_A_Color_Bar")->geometry();
    const QRect weak = NAMED_CHILD(QWidget, page, "label_weak")->geometry();
    const QRect strength = NAMED_CHILD(QWidget, page, "label_strength")->geometry();
    const QRect strong = NAMED_CHILD(QWidget, page, "label_strong")->geometry();
    // The second rectangle is the bar's span moved up to the label's top line and one pixel high,
    // so intersecting it tests the horizontal overlap alone. The labels and the bar must have the
    // same parent for this.
    for (const QRect& label : {weak, strength, strong})
        QVERIFY(label.bottom() < bar.top() && label.intersects(QRect(bar.left(), label.top(), bar.width(), 1)));
    QVERIFY(weak.center().x() < strength.center().x() && strength.center().x() < strong.center().x());

    const QVector<QRgb> palette = data->getColorPalettes()->getColorTable(night->getEchogramColorPageA());
    auto* barWidget = NAMED_CHILD(QWidget, page, "Page_A_Color_Bar");
    const QColor preview = CustomColorDefinitions::getColor(night->getColorPalette());
    // The bar is sampled in the third column from each end, 2 and width - 3, as the last column is
    // width - 1. A tolerance of 0 works because the palette colours are expected unblended.
    QList<Sample> samples{
        {"bar, weakest echo", barWidget, QPoint(2, bar.height() / 2), QColor(palette.at(0)), 0},
        {"bar, strongest echo", barWidget, QPoint(bar.width() - 3, bar.height() / 2), QColor(palette.at(254)), 0},
        {"list background below the rows", list->viewport(), QPoint(20, list->viewport()->height() - 10),
         QColor(170, 170, 170)},
    };
    // The rows alternate between two greys; the preset's colour is the selected one.
    for (int row = 0; row < list->count(); ++row) {
        // visualItemRect() answers in the viewport's coordinates, which is why the samples name
        // the viewport and not the list.
        const QRect rect = list->visualItemRect(list->item(row));
        // Even rows are expected in 145 and odd ones in 120. The preset's row overrides either:
        // with palette 2, row 2 is expected in 200 instead of 145.
        QColor colour = row % 2 ? QColor(120, 120, 120) : QColor(145, 145, 145);
        if (row == night->getColorPalette())
            colour = QColor(200, 200, 200);
        samples << Sample{"theme row " + QString::number(row), list->viewport(),
                          QPoint(rect.right() - 5, rect.top() + 3), colour};
    }
    verifySamples(image, page, samples);
    // The arrows of the brightness buttons show the preset's colour as a preview.
    for (const char* name : {"arrow_up", "arrow_down"})
        QVERIFY2(pixelsNear(image, page, NAMED_CHILD(QWidget, page, name), preview, 3) > 50,
                 qPrintable(QString(name) + " is not drawn in " + rgbText(preview)));
    for (const char* name : {"label_weak", "label_strength", "label_strong"})
        QVERIFY2(pixelsNear(image, page, NAMED_CHILD(QWidget, page, name), QColor(150, 150, 150), 6) > 5,
                 qPrintable(QString(name) + " is not drawn in rgb(150, 150, 150)"));
}

void checkColorBar(QWidget* bar, const QImage& image)
{
    // QColor built from a QRgb ignores its alpha, so the table's entries are compared as opaque
    // colours.
    const QVector<QRgb> palette = ESDataClass::instance()->getColorPalettes()->getColorTable(1);
    const int middle = bar->height() / 2;
    // Table entries 0 to 254 fill the inside of the frame from left to right; the middle shows entry 127 or 128.
    verifySamples(image, bar,
                  {{"frame", bar, QPoint(0, middle), QColor(80, 80, 80), 0},
                   {"frame", bar, QPoint(bar->width() / 2, 0), QColor(80, 80, 80), 0},
                   {"weakest echo", bar, QPoint(2, middle), QColor(palette.at(0)), 0},
                   {"strongest echo", bar, QPoint(bar->width() - 3, middle), QColor(palette.at(254)), 0}});
    // Column 130 on the bar of 261 pixels. Of the entries 0 to 254 the middle one is 127, but a
    // rounded position can fall on the next, so both are accepted.
    const QColor centre = image.pixelColor(bar->width() / 2, middle);
    QVERIFY2(centre == QColor(palette.at(127)) || centre == QColor(palette.at(128)), qPrintable(rgbText(centre)));
}

void checkGeneratedPage(QWidget* page, const QImage& image)
{
    QList<QLabel*> labels = page->findChildren<QLabel*>();
    // findChildren() follows the object tree, not the screen. Sorting by the top edge makes the
    // index of a label its row on the page.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QLabel* label : labels)
        texts << label->text();
    // The names come from different keys of PortSettings: Baud has just its name, Input Enabled
    // and Talker Id come from nameToDisplay, and Sent Sentences from labelText. Underscores in the
    // keys are shown as spaces.
    QCOMPARE(texts, QStringList({"Baud", "Input Enabled", "Talker Id", "Sent Sentences"}));
    // Four rows fit the page: no scroll bar.
    QVERIFY(!FOUND(page->findChild<QScrollArea*>())->verticalScrollBar()->isVisibleTo(page));
    // In the order of the rows. The comparison of the texts has already fixed the number of labels
    // at four, so the index into this list stays in range.
    const QStringList properties{"Baud", "InputEnabled", "TalkerId", "Output"};
    QList<Sample> samples;
    for (int row = 0; row < labels.size(); ++row) {
        QLabel* label = labels.at(row);
        // The label's text ends before its button begins, so no button covers a name.
        auto* button = NAMED_CHILD(QPushButton, page, "es_st_" + properties.at(row) + "_NmeaPort1Setup_btn");
        // Measures where the text ends, not the label, which may reach under the button. A label
        // at 0 with an indent of 10 and a text 100 wide needs a button that starts at 111 or
        // later.
        QVERIFY2(label->x() + label->indent() + label->fontMetrics().horizontalAdvance(label->text()) < button->x(),
                 qPrintable(label->text() + " runs under its button"));
        samples << Sample{"row " + QString::number(row), label, QPoint(3, 3),
                          row % 2 ? QColor(206, 206, 206) : QColor(149, 149, 149), 0};
    }
    verifySamples(image, page, samples);
}

void checkInformationPanel(QWidget* panel, const QImage& image)
{
    auto* table = panel->findChild<QTableWidget*>();
    QVERIFY(table);
    // Checked before the cells are read, since item() returns null for a row that does not exist.
    QCOMPARE(table->rowCount(), 3);
    ESDataInfoClass* root = ESDataInfoClass::instance();
    const QList<PropertyInfo*> infos{root->getRuntimePropertyInfo("DepthSurface"),
                                     root->getSetupPropertyInfo("es", "AlarmShallow", "AlertSetup"),
                                     root->getRuntimePropertyInfo("Cu24V")};
    for (int row = 0; row < infos.size(); ++row) {
        QCOMPARE(table->item(row, 0)->text(), infos.at(row)->getDisplayedName());
        QCOMPARE(table->item(row, 2)->text(), infos.at(row)->getText());
    }
    // Every line shows whole: the columns and rows fit the panel.
    const int linesWidth = table->horizontalHeader()->length();
    // length() is the sum of all column widths. If it exceeded the viewport, part of a line could
    // be seen only by scrolling.
    QVERIFY2(linesWidth <= table->viewport()->width(),
             qPrintable(QString("the lines are %1 wide in %2").arg(linesWidth).arg(table->viewport()->width())));
    QVERIFY(table->verticalHeader()->length() <= table->viewport()->height());
    // The corner of the value's cell, two pixels in, in viewport coordinates. In the third line
    // the translucent rgb(180, 180, 85) with alpha 128 gives rgb(125, 135, 97) over the backdrop;
    // in the first the backdrop itself must come through unchanged.
    const auto cellCorner = [&](int row) {
        return table->visualItemRect(table->item(row, 2)).topLeft() + QPoint(2, 2);
    };
    // Only the value outside its limits has a background.
    verifySamples(image, panel,
                  {{"value inside its limits", table->viewport(), cellCorner(0), backdrop, 0},
                   {"value outside its limits", table->viewport(), cellCorner(2),
                    over(QColor(180, 180, 85, 128), backdrop)}});
    const QColor theme = ThemeColorSingleton::instance()->getColor();
    const QRect nameCell = table->visualItemRect(table->item(0, 0));
    int themed = 0;
    // Counts the themed pixels in the first name's cell. The cell is in viewport coordinates and
    // the image in the panel's, hence the mapping; bottom() and right() of a QRect still belong to
    // it, hence <=.
    for (int y = nameCell.top(); y <= nameCell.bottom(); ++y) {
        for (int x = nameCell.left(); x <= nameCell.right(); ++x)
            themed += colourNear(image.pixelColor(table->viewport()->mapTo(panel, QPoint(x, y))), theme, 6) ? 1 : 0;
    }
    QVERIFY2(themed > 20, qPrintable("the names are not drawn in the theme colour " + rgbText(theme)));
}

// Takes the expected texts from the same property that build() bound to the button, so the labels
// are compared with its current name and value instead of fixed strings.
void checkBoundButton(QWidget* button, const QImage& image)
{
    PropertyInfo* info = ESDataInfoClass::instance()->getSetupPropertyInfo("es", "ScalesDepth", "OptionsSetup");
    QCOMPARE(NAMED_CHILD(QLabel, button, "text_label")->text(), info->getDisplayedName());
    QCOMPARE(NAMED_CHILD(QLabel, button, "value_label")->text(), info->getText());
    // The arrows are drawn in Bright_Green until the first theme change.
    for (const char* name : {"arrow_up", "arrow_down"})
        QVERIFY2(pixelsNear(image, button, NAMED_CHILD(QWidget, button, name), QColor(82, 255, 96), 3) > 50,
                 qPrintable(QString(name) + " is not drawn in rgb(82, 255, 96)"));
}

// A failed QVERIFY or QCOMPARE returns just from the helper it stands in, not from its callers.
// This is the last call in screenshots(), so no further step runs after such a failure.
void checkDrawing(const QString& name, QWidget* widget, const QImage& image)
{
    if (name == "dialog_question")
        checkMessageDialog(widget, image, "Do you want to turn off the auto functions?", "Yes", "No");
    else if (name == "dialog_warning")
        checkMessageDialog(widget, image, "Wrong password!", QString(), "Ok");
    else if (name == "restart_dialog")
        checkRestartDialog(widget, image);
    else if (name == "aux_lamps_5")
        checkAuxLamps(widget, image);
    else if (name.startsWith("display_"))
        checkDisplayTile(widget, image, name == "display_selected");
    else if (name == "outlined_label")
        checkOutlinedLabel(widget, image);
    else if (name == "dimming_night")
        checkDimmingPage(widget, image);
    else if (name == "color_bar")
        checkColorBar(widget, image);
    else if (name == "generated_page")
        checkGeneratedPage(widget, image);
    else if (name == "information_panel")
        checkInformationPanel(widget, image);
    else if (name == "bound_button")
        checkBoundButton(widget, image);
    else
        QFAIL(qPrintable("no checks for " + name));
}
}

void TestScreenshots::screenshots_data()
{
    // screenshots() fetches the columns by these names and types, so a change here has to be made
    // there too.
    QTest::addColumn<QString>("name");
    // The parts the screen must show whole.
    QTest::addColumn<QStringList>("shown");
    const QStringList messageDialog{"dialog_widget", "label", "cancel_btn", "icon_label"};
    // The first string labels the row in the test's output, the second is the value handed to
    // build(). ok_btn is added for the question alone, as the warning hides it.
    QTest::newRow("dialog_question") << "dialog_question" << messageDialog + QStringList{"ok_btn"};
    QTest::newRow("dialog_warning") << "dialog_warning" << messageDialog;
    QTest::newRow("restart_dialog") << "restart_dialog"
                                    << QStringList{"framed_dialog", "title_label", "restart_btn", "title_label_3",
                                                   "restore_except_io_btn", "title_label_4", "restore_all_btn",
                                                   "title_label_5", "cancel_btn"};
    QTest::newRow("aux_lamps_5") << "aux_lamps_5"
                                 << QStringList{"label_4", "label_6", "label", "label_3", "label_5", "label_7",
                                                "auxOutput1Status", "auxOutput2Status", "auxOutput3RelayStatus",
                                                "auxInput4Status"};
    // An empty list asks for no named parts; the row then rests on the check of the texts and on
    // checkDrawing().
    QTest::newRow("display_selected") << "display_selected" << QStringList();
    QTest::newRow("display_not_selected") << "display_not_selected" << QStringList();
    QTest::newRow("outlined_label") << "outlined_label" << QStringList();
    QTest::newRow("dimming_night") << "dimming_night"
                                   << QStringList{"DayDimmingSetup_btn", "TwilightDimmingSetup_btn",
                                                  "NightDimmingSetup_btn", "OffDimmingSetup_btn", "title_label_2",
                                                  "theme_list", "brightnes_label", "brightness_slider",
                                                  "brightness_inc_button", "brightness_red_button", "arrow_up",
                                                  "arrow_down", "brightness_value_label", "Page_A_Color_Bar",
                                                  "label_weak", "label_strength", "label_strong"};
    QTest::newRow("color_bar") << "color_bar" << QStringList();
    QTest::newRow("generated_page") << "generated_page"
                                    << QStringList{"es_st_Baud_NmeaPort1Setup_btn",
                                                   "es_st_InputEnabled_NmeaPort1Setup_btn",
                                                   "es_st_TalkerId_NmeaPort1Setup_btn",
                                                   "es_st_Output_NmeaPort1Setup_btn"};
    QTest::newRow("information_panel") << "information_panel" << QStringList();
    QTest::newRow("bound_button") << "bound_button"
                                  << QStringList{"up_btn", "down_btn", "arrow_up", "arrow_down", "text_label",
                                                 "value_label"};
}

void TestScreenshots::screenshots()
{
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    // Deletes the widget also when a failed check returns early.
    QScopedPointer<QWidget> widget(build(name));
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(backdrop);
    // Without its window background: the message dialog is transparent outside its frame.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QString file = QDir::current().filePath(name + ".png");
    // Saved before the checks, so a row that fails them still leaves its picture to look at.
    QVERIFY(image.save(file));
    // Reads the file back: an image that cannot be decoded is null and has the size 0x0, which
    // fails here.
    QCOMPARE(QImage(file).size(), widget->size());

    verifyTextsFit(widget.data());
    const QStringList missing = notShownWhole(widget.data(), shown);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    checkDrawing(name, widget.data(), image);
}

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"

