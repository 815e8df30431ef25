/*
 * Feeds the monitor table through the forwarding controller's signal and checks its cells, its
 * texts and the records that leave through the shared signal emitter. User actions change the
 * information object, which sends a record, and a change to that object from outside acts back on
 * the visible table. The information object is shared and outlives the test functions, while table
 * and controller are made anew for each. Showing the table already sends a record, so a spy that
 * must not count it is created after showTable.
 */
#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "NamedChild.h"
#include "comms/CommunicationForwardingController.h"
#include "comms/CommunicationInformationTable.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/SerializableClass.h"
#include "nmea/SignalEmitter.h"

// The communication monitor on its own: form, switching on and off, entries, scrolling, holding a type.
class TestCommunicationMonitor : public QObject
{
    Q_OBJECT
private:
    ESCommunicationInformation* information = nullptr;
    CommunicationForwardingController* forwarding = nullptr;
    CommunicationInformationTable* table = nullptr;

    // The accessors find the widgets by object name on each call, so renaming one in the form
    // breaks them.
    QTableWidget* cells() const { return namedChild<QTableWidget>(table, "tableWidget"); }
    QLabel* label() const { return namedChild<QLabel>(table, "label"); }
    QPushButton* directionButton() const { return namedChild<QPushButton>(table, "pushButton"); }
    QPushButton* formatButton() const { return namedChild<QPushButton>(table, "pushButton_2"); }
    QString cellText(int row, int column) const { return cells()->item(row, column)->text(); }
    // Emitting the controller's signal directly skips its buffering and formatting, so the table
    // receives exactly these entries.
    void feed(const QList<QString>& entries, const QList<int>& statuses)
    {
        emit forwarding->comsInformationReceived(entries, statuses);
    }
    void pressCell(int row, int column)
    {
        // The rectangle is in viewport coordinates, so the mouse events have to go to the viewport
        // and not to the table widget itself.
        const QRect rect = cells()->visualItemRect(cells()->item(row, column));
        QTest::mousePress(cells()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(cells()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    static QStringList texts(const QSignalSpy& spy)
    {
        QStringList result;
        for (const QList<QVariant>& emitted : spy)
            result.append(emitted.at(0).toString());
        return result;
    }
    void showTable()
    {
        table->show();
        // A failed QVERIFY returns only from this helper; the calling test function carries on,
        // though it is already marked as failed.
        QVERIFY(QTest::qWaitForWindowExposed(table));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<QString>>();
        qRegisterMetaType<QList<int>>();
        information = ESDataClass::instance()->communicationInformation;
    }

    void init()
    {
        // The shared object is reset while no table exists. A visible table would switch the
        // monitor on again at once, and values left by the previous function would change the
        // starting texts.
        information->setCommsInfoOn(0);
        information->setChannelNumber(0);
        information->setDataDirection(0);
        information->setDataFormat(0);
        forwarding = new CommunicationForwardingController;
        table = new CommunicationInformationTable;
        table->setCommunicationForwardingController(forwarding);
        // The form's widgets that the checks take through the accessors above; a missing one has failed the
        // test function, which is then skipped.
        if (!cells() || !label() || !directionButton() || !formatButton())
            return;
    }
    void cleanup()
    {
        // The table was given a pointer to the controller, so it is deleted first.
        delete table;
        delete forwarding;
    }

    void form()
    {
        QCOMPARE(table->windowTitle(), QString("Form"));
        QCOMPARE(table->size(), QSize(400, 380));
        QCOMPARE(label()->geometry(), QRect(0, 0, 400, 40));
        // This is the form's text before the first show; showing replaces it with "NMEA 1 output
        // message headers:", in another spelling and with a colon.
        QCOMPARE(label()->text(), QString("NMEA 1 Output message headers"));
        QCOMPARE(cells()->geometry(), QRect(0, 40, 400, 300));
        QCOMPARE(cells()->rowCount(), 10);
        QCOMPARE(cells()->columnCount(), 4);
        QCOMPARE(cells()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(cells()->horizontalHeader()->isHidden());
        QVERIFY(cells()->verticalHeader()->isHidden());
        QCOMPARE(cells()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(cells()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The parts fill the form exactly: 40 + 300 + 40 gives the height of 380, and two buttons
        // of 198 with a gap of 4 give the width of 400.
        QCOMPARE(directionButton()->geometry(), QRect(0, 340, 198, 40));
        QCOMPARE(directionButton()->text(), QString("Output"));
        QCOMPARE(formatButton()->geometry(), QRect(202, 340, 198, 40));
        QCOMPARE(formatButton()->text(), QString("Message headers"));
        QVERIFY(formatButton()->isCheckable());
        // The position in this list is the channel number, so 4 is "CU NMEA 1" and the valid
        // numbers run from 0 to 6.
        QCOMPARE(table->getChannelNames(), QStringList({"NMEA 1", "NMEA 2", "NMEA 3", "UDP", "CU NMEA 1",
                                                        "CU NMEA 2", "CU NMEA 3"}));
    }

    void showingSwitchesOnAndHidingOff()
    {
        // Two spies tell the two kinds of record apart: showing sends the complete setup with its
        // channel and format, hiding sends only the one property that changed.
        QSignalSpy whole(SerializableClass::signalEmitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis);
        QSignalSpy single(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        showTable();
        QCOMPARE(information->ChannelNumber(), 0);
        QCOMPARE(information->CommsInfoOn(), 1);
        QCOMPARE(texts(whole), QStringList{"Type_SetupCommsInfo,CommsInfoOn=1,ChannelNumber=0,DataDirection=0,"
                                           "DataFormat=0,CommsData=,AuxStates=0,CuPortsIn=,CuPort1Out=,CuPort3Out="});
        QCOMPARE(single.count(), 0);
        QCOMPARE(label()->text(), QString("NMEA 1 output message headers:"));

        table->hide();
        QCOMPARE(information->CommsInfoOn(), 0);
        QCOMPARE(whole.count(), 1);
        QCOMPARE(single.count(), 1);
        const QString record = single.at(0).at(0).toString();
        QVERIFY2(record.startsWith("Type_SetupCommsInfo,SingleProperty,") && record.endsWith(",CommsInfoOn=0"),
                 qPrintable(record));
    }

    void entryColours_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("valid") << 0 << QColor(0, 255, 0);
        QTest::newRow("unrecognized") << 1 << QColor(0, 0, 255);
        QTest::newRow("error") << 2 << QColor(255, 69, 0);
        QTest::newRow("invalid data") << 3 << QColor(215, 215, 0);
        // A status without a colour of its own, such as 9, is drawn like status 3.
        QTest::newRow("any other") << 9 << QColor(215, 215, 0);
    }
    void entryColours()
    {
        QFETCH(int, status);
        QFETCH(QColor, colour);
        // Entries that arrive while the table is hidden are dropped and not kept for later: after
        // showing, the next feed starts in the first cell.
        feed({"$SDDPT"}, {status});
        QCOMPARE(cellText(0, 0), QString());
        showTable();
        feed({"$SDDPT", "$IIMTW"}, {status, 0});
        QCOMPARE(cellText(0, 0), QString("$SDDPT"));
        QCOMPARE(cells()->item(0, 0)->foreground().color(), colour);
        QCOMPARE(cellText(0, 1), QString("$IIMTW"));
    }

    void fortyFirstEntryScrolls()
    {
        showTable();
        QList<QString> entries;
        QList<int> statuses;
        // Ten rows of four columns hold 40 entries, filled row by row. The 41st pushes the top row
        // out, so $E0 to $E3 disappear, $E4 moves to the first cell and $E40 opens the last row
        // alone. Its status 2 proves that the colour goes with the entry.
        for (int i = 0; i < 41; ++i) {
            entries.append(QString("$E%1").arg(i));
            statuses.append(i == 40 ? 2 : 0);
        }
        feed(entries, statuses);
        QCOMPARE(cellText(0, 0), QString("$E4"));
        QCOMPARE(cellText(8, 3), QString("$E39"));
        QCOMPARE(cellText(9, 0), QString("$E40"));
        QCOMPARE(cells()->item(9, 0)->foreground().color(), QColor(255, 69, 0));
        QCOMPARE(cellText(9, 1), QString());
        // The picture is for looking at only; no check depends on whether it could be saved.
        table->grab().save("communication_monitor_headers.png");
    }

    void holdingAType()
    {
        showTable();
        QSignalSpy single(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        feed({"$IIMTW", "$SDDPT"}, {0, 0});
        // Pressing a header holds its type and switches to full messages, which need the whole
        // width, so four columns become one. The pressed $SDDPT moves to the top row with dots
        // until its first full message arrives.
        pressCell(0, 1);
        QCOMPARE(cells()->columnCount(), 1);
        QCOMPARE(formatButton()->text(), QString("Full messages"));
        QCOMPARE(information->DataFormat(), 1);
        QCOMPARE(single.count(), 1);
        QVERIFY(single.at(0).at(0).toString().endsWith(",DataFormat=1"));
        QCOMPARE(cellText(0, 0), QString("$SDDPT..."));
        QVERIFY(cells()->item(0, 0)->isSelected());

        // While a type is held, row 0 shows its latest message and the ordinary list runs on from
        // row 1. The $SDDPT sentence therefore appears twice, in rows 0 and 2.
        feed({"$IIMTW,20.0,C*00", "$SDDPT,12.3,0.5*62"}, {0, 0});
        QCOMPARE(cellText(0, 0), QString("$SDDPT,12.3,0.5*62"));
        QCOMPARE(cellText(1, 0), QString("$IIMTW,20.0,C*00"));
        QCOMPARE(cellText(2, 0), QString("$SDDPT,12.3,0.5*62"));
        table->grab().save("communication_monitor_held.png");

        // A second press releases the type: row 0 keeps the last held message, and the new
        // sentence only joins the list in row 3.
        pressCell(0, 0);
        QVERIFY(!cells()->item(0, 0)->isSelected());
        feed({"$SDDPT,1.0,0.5*62"}, {0});
        QCOMPARE(cellText(0, 0), QString("$SDDPT,12.3,0.5*62"));
        QCOMPARE(cellText(3, 0), QString("$SDDPT,1.0,0.5*62"));
    }

    void directionToggles()
    {
        showTable();
        QSignalSpy single(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        // One click turns direction 0 into 1, and button, label, stored value and record have to
        // follow together.
        QTest::mouseClick(directionButton(), Qt::LeftButton);
        QCOMPARE(directionButton()->text(), QString("Input"));
        QCOMPARE(label()->text(), QString("NMEA 1 input message headers:"));
        QCOMPARE(information->DataDirection(), 1);
        QCOMPARE(single.count(), 1);
        QVERIFY(single.at(0).at(0).toString().endsWith(",DataDirection=1"));
    }

    void sourceChannel()
    {
        QSignalSpy single(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        // A channel change on a hidden table sends nothing; the same call on a visible one sends a
        // single property.
        table->changeSourceChannel(4);
        QCOMPARE(single.count(), 0);
        showTable();
        table->changeSourceChannel(5);
        QVERIFY2(label()->text().startsWith("CU NMEA 2"), qPrintable(label()->text()));
        QCOMPARE(information->ChannelNumber(), 5);
        QCOMPARE(single.count(), 1);
        QVERIFY(single.at(0).at(0).toString().endsWith(",ChannelNumber=5"));
    }

    void otherUnitSwitchingOffIsUndone()
    {
        showTable();
        QSignalSpy whole(SerializableClass::signalEmitter(), &SignalEmitter::signalSerializedSetupAndDestinationSfis);
        // The expected message must be announced before the call that causes it, and the test
        // fails if it does not come.
        QTest::ignoreMessage(QtDebugMsg, "Turning on again!!!!!");
        // Setting the field directly stands in for a change by another unit. The visible table
        // sets it back to 1 before the call returns and sends the complete setup once.
        information->setCommsInfoOn(0);
        QCOMPARE(information->CommsInfoOn(), 1);
        QCOMPARE(whole.count(), 1);
        QVERIFY(whole.at(0).at(0).toString().contains("CommsInfoOn=1"));
    }

    void channelOutsideTheListIsIgnored_data()
    {
        QTest::addColumn<int>("channel");
        // With seven channel names, 7 and -1 are the nearest numbers outside the list on either
        // side.
        QTest::newRow("7") << 7;
        QTest::newRow("-1") << -1;
    }
    void channelOutsideTheListIsIgnored()
    {
        showTable();
        // Channel 6 differs from the starting channel 0, so a fallback to the default would show
        // up in the title.
        table->changeSourceChannel(6);
        const QString title = label()->text();
        QSignalSpy single(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        QFETCH(int, channel);
        information->setChannelNumber(channel);
        QCOMPARE(label()->text(), title);
        table->changeSourceChannel(channel);
        QCOMPARE(label()->text(), title);
        QCOMPARE(single.count(), 0);
        // The stored number is still the invalid one here; showing the table again writes back its
        // own last valid channel, 6.
        table->hide();
        table->show();
        QCOMPARE(information->ChannelNumber(), 6);
    }
};

QTEST_MAIN(TestCommunicationMonitor)
#include "tst_communicationmonitor.moc"
