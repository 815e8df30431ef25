#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QLabel>
#include <QNetworkInterface>
#include <QPushButton>

#include "NamedChild.h"
#include "PaintCounter.h"
#include "widgets/NetworkSelectWidget.h"
#include "widgets/TextFitting.h"

namespace {
QStringList upInterfaceNames()
{
    QStringList names;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        if (networkInterface.flags().testFlag(QNetworkInterface::IsUp))
            names << networkInterface.humanReadableName();
    }
    return names;
}

QStringList comboTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Whether the label shows its whole text in the font it has.
bool shownWhole(const QLabel* label)
{
    TextFitting::TextPlace place;
    if (!TextFitting::placeOf(label, place))
        return false;
    const QSize needed = TextFitting::textSize(label->font(), place.text, place.flags, place.rich, place.box.width());
    return needed.width() <= place.box.width() && needed.height() <= place.box.height();
}
} // namespace

// The start-up window in which the operator confirms the network interface, and its loading notice.
class TestNetworkSelectWidget : public QObject
{
    Q_OBJECT

private:
    NetworkSelectWidget* widget = nullptr;
    QLabel* label() const { return namedChild<QLabel>(widget, "label"); }
    QComboBox* combo() const { return namedChild<QComboBox>(widget, "comboBox"); }
    QPushButton* button() const { return namedChild<QPushButton>(widget, "pushButton"); }

private slots:
    void init()
    {
        widget = new NetworkSelectWidget;
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        // The controls that the checks take through the accessors above; a missing one has failed the test
        // function, which is then skipped.
        if (!label() || !combo() || !button())
            return;
    }
    void cleanup()
    {
        delete widget;
        widget = nullptr;
    }

    void windowAndControls()
    {
        QCOMPARE(widget->objectName(), QString("NetworkSelectWidget"));
        QCOMPARE(widget->size(), QSize(240, 131));
        QCOMPARE(widget->windowTitle(), QString("Trelvik Span series: Network Selection"));
        QCOMPARE(widget->windowFlags(), Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        QVERIFY(!widget->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!widget->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));

        QVERIFY(label() && combo() && button());
        QCOMPARE(label()->geometry(), QRect(20, 10, 200, 30));
        QVERIFY(label()->wordWrap());
        QCOMPARE(label()->text(),
                 QString("Please select network connection for\n communication with Trelvik products."));
        QCOMPARE(combo()->geometry(), QRect(20, 50, 200, 30));
        QCOMPARE(button()->geometry(), QRect(20, 90, 100, 30));
        QCOMPARE(button()->text(), QString("Confirm"));
        QCOMPARE(widget->getLoadingText(), QString("Loading..."));

        widget->grab().save("network_select_widget.png");
    }

    // Whatever the system's font, the prompt shows both its lines in the label's fixed rectangle, and a long
    // loading text shows whole in the notice, in 25-pixel type when it fits in it.
    void textsShowWhole_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QString>("loadingText");
        QTest::addColumn<bool>("fullSize");
        QTest::newRow("9 pt") << 9 << "Loading..." << true;
        QTest::newRow("10 pt") << 10 << "Starting the display, please wait" << true;
        QTest::newRow("12 pt, long notice")
            << 12 << "Starting the echosounder display and pairing with the junction box, please wait" << false;
    }
    void textsShowWhole()
    {
        QFETCH(int, pointSize);
        QFETCH(QString, loadingText);
        QFETCH(bool, fullSize);
        const QFont systemFont = QApplication::font();
        QFont font = systemFont;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        const auto restore = qScopeGuard([&] { QApplication::setFont(systemFont); });
        NetworkSelectWidget window;
        window.setLoadingText(loadingText);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* prompt = NAMED_CHILD(QLabel, &window, "label");
        prompt->repaint();
        QVERIFY2(shownWhole(prompt), qPrintable(QString::number(prompt->font().pointSizeF())));
        window.grab().save(QStringLiteral("network_select_%1pt.png").arg(pointSize));

        window.showLoadingText();
        QVERIFY2(shownWhole(prompt), qPrintable(QString::number(prompt->font().pixelSize())));
        QCOMPARE(prompt->font().pixelSize() == 25, fullSize);
        QVERIFY(prompt->font().pixelSize() <= 25);
        window.grab().save(QStringLiteral("network_select_loading_%1pt.png").arg(pointSize));
    }

    // The icon is an image of the project's own, embedded as a resource, and it is the window's icon.
    void icon()
    {
        const QImage image(":/Resources/trelvik-no-background.jpg");
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(64, 64));
        image.save("network_select_icon.png");
        // White around the drawing, the product blue in the transducer at the top.
        QVERIFY(qGray(image.pixel(1, 1)) > 240);
        const QColor transducer = image.pixelColor(32, 13);
        QVERIFY(transducer.blue() > 100 && transducer.red() < 60);
        QVERIFY(!widget->windowIcon().isNull());
        QCOMPARE(widget->windowIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_RGB32).pixel(32, 13),
                 image.convertToFormat(QImage::Format_RGB32).pixel(32, 13));
    }

    // Every interface that is up is listed, in the system's order; one that is down is not.
    void listsInterfacesThatAreUp()
    {
        const QStringList up = upInterfaceNames();
        QCOMPARE(comboTexts(combo()), up);
        QVERIFY(up.contains("lo"));
        const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface& networkInterface : interfaces) {
            if (!networkInterface.flags().testFlag(QNetworkInterface::IsUp))
                QVERIFY2(!comboTexts(combo()).contains(networkInterface.humanReadableName()),
                         qPrintable(networkInterface.humanReadableName()));
        }
    }

    void confirm_data()
    {
        QTest::addColumn<QString>("loadingText");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("default notice") << QString() << "Loading...";
        QTest::newRow("text given") << "Starting the display, please wait" << "Starting the display, please wait";
    }
    // The notice is shown and painted before the receiver builds the system; the window closes after.
    void confirm()
    {
        QFETCH(QString, loadingText);
        QFETCH(QString, shownText);
        if (!loadingText.isEmpty())
            widget->setLoadingText(loadingText);
        const int lo = comboTexts(combo()).indexOf("lo");
        combo()->setCurrentIndex(lo);
        PaintCounter labelPaints(label());

        QStringList names;
        bool checked = false;
        connect(widget, &NetworkSelectWidget::networkName, this, [&](const QString& name) {
            names << name;
            QVERIFY(widget->isVisible());
            QCOMPARE(widget->windowTitle(), QString("Trelvik Span Series"));
            QVERIFY(!combo()->isEnabled() && !combo()->isVisible());
            QVERIFY(!button()->isEnabled() && !button()->isVisible());
            QCOMPARE(label()->geometry(), QRect(10, 10, 220, 111));
            QVERIFY(label()->wordWrap());
            QCOMPARE(label()->alignment(), Qt::Alignment(Qt::AlignCenter));
            QCOMPARE(label()->styleSheet(), QString("font-size: 25px"));
            QCOMPARE(label()->text(), shownText);
            QVERIFY(labelPaints.paints > 0);
            widget->grab().save("network_select_loading.png");
            checked = true;
        });
        QTest::mouseClick(button(), Qt::LeftButton);

        QCOMPARE(names, QStringList{"lo"});
        QVERIFY(checked);
        QVERIFY(!widget->isVisible());
    }

    // Turned into the notice without a choice (the interface was named at start-up), nothing is emitted.
    void noticeWithoutChoice()
    {
        QSignalSpy names(widget, &NetworkSelectWidget::networkName);
        widget->showLoadingText();
        QCOMPARE(label()->text(), QString("Loading..."));
        QVERIFY(!combo()->isVisible() && !button()->isVisible());
        QVERIFY(widget->isVisible());
        QCOMPARE(names.count(), 0);
    }
};

QTEST_MAIN(TestNetworkSelectWidget)
#include "tst_networkselectwidget.moc"
