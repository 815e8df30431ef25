/*
 * Builds five generated setup forms on widgets once, then reads their style sheets, binds their
 * setting buttons to descriptors and grabs their pictures. Those tests share the built forms, so a
 * page, a button state or a binding left by one is seen by the next. The owner name test sets up
 * short-lived forms of its own. The two generator tests use no built form: they run python3 as a
 * separate process, let it write into a temporary folder and compare the files, or the error text,
 * with what is expected. Binding gives button pointers to descriptors that live longer than the
 * forms, so the bound descriptors are collected and released in the final cleanup.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "FormOnWidget.h"
#include "KeptTemporaryDir.h"
#include "NamedChild.h"
#include "data/ESDataClass.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "ui_ESLoggingSetupScreen.h"
#include "ui_ESRuntimeSetupScreen.h"
#include "ui_ESSetupSetupScreen.h"
#include "ui_SimulationControlWidget.h"
#include "ui_TransducerSelectWidget.h"

// What the five setup forms promise to the rest of the system: their owner's name, their style sheets, the
// setting each named button finds when the setup menu binds it, and how they look; and that every generated form
// is what its generator writes today.

static const char* const tabStyle =
    "QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\nQPushButton:!checked{\n"
    "background-color: rgb(195, 195, 195);\n}\n\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}\n\n"
    "/*selector=*=s*//*theme1:background-color*/";
// Shared by the rows A (echosounder form) and L1 (logging form). The comparison is of plain text,
// so each space and line break in these constants counts, also where it means nothing to the
// style.
static const char* const upperNavigationStyle =
    "QPushButton{\nbackground-color:rgb(206, 206, 206);\nborder:solid 2 px rgb(0, 255, 0);\ncolor:rgb(0, 0, 0);\n\n}"
    "\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}";
// Shared by the rows B (echosounder form) and L2 (logging form).
static const char* const lowerNavigationStyle =
    "QPushButton{\nbackground-color:rgb(149, 149, 149);\ncolor:rgb(0, 0, 0);\nborder-style: transparent\n\n\n}\n"
    "QPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}";
// The :checked rule has to stay last: it weighs as much as a [text = "..."] rule, and between
// equal rules the later one wins. Placed first, it would lose its background to the text rules,
// and a checked button "2" would keep rgb(68, 230, 50) instead of turning rgb(68, 200, 0).
static const char* const starboardStyle =
    "\nQPushButton[text = \"1\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\n\nQPushButton[text = \"2\"]{\n\t"
    "background-color: rgb(68, 230, 50);\n}\nQPushButton[text = \"3\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\n\n"
    "QPushButton[text = \"4\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\nQPushButton[text = \"5\"]{\n\t"
    "background-color: rgb(68, 230, 50);\n}\n\nQPushButton[text = \"6\"]{\n\tbackground-color: rgb(68, 230, 50);\n}"
    "\n\nQPushButton:checked{\n\tbackground-color: rgb(68, 200, 0);\n\tcolor: rgb(193, 193, 193);\n}";
// Differs from tabStyle only in white space: one line break instead of two around the WindowsHover
// rule, and rgb(250,250,250) without spaces. The two cannot be merged while the forms hold both
// spellings.
static const char* const runtimeTabStyle =
    "QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\nQPushButton:!checked{\n"
    "background-color: rgb(195, 195, 195);\n}\nQPushButton:WindowsHover{\ncolor:rgb(250,250,250);\n}\n"
    "/*selector=*=s*//*theme1:background-color*/";
static const char* const scaleCaptionStyle = "QLabel{\ncolor:rgb(150, 150, 150);\nbackground-color: transparent;\n}";

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. Style sheets are therefore read before the setting buttons are bound, and
// the pictures show the forms after binding. A slot ending in _data fills the table for the slot
// of the same name without that ending, which then runs once for each row.
class TestSetupFormContracts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ownerNamedOnlyWhenUnnamed_data();
    void ownerNamedOnlyWhenUnnamed();
    void styleSheets_data();
    void styleSheets();
    void everySettingButtonFindsItsSetting();
    void screenshots();
    void generatorsWriteTheCommittedFiles();
    void transducerTableFaultsAreNamed_data();
    void transducerTableFaultsAreNamed();

private:
    QWidget* form(const QString& name) const;

    // Each holds a form together with the widget it is set up on. They are created in initTestCase
    // and deleted with the test object, which is after cleanupTestCase has run.
    std::unique_ptr<FormOnWidget<Ui_ESSetupSetupScreen>> echosounder;
    std::unique_ptr<FormOnWidget<Ui_TransducerSelectWidget>> picker;
    std::unique_ptr<FormOnWidget<Ui_SimulationControlWidget>> strip;
    std::unique_ptr<FormOnWidget<Ui_ESRuntimeSetupScreen>> runtime;
    std::unique_ptr<FormOnWidget<Ui_ESLoggingSetupScreen>> logging;
    // Descriptors that were given a button of these forms. They are not owned here; the list only
    // records which ones must let go of their button.
    QList<SetupPropertyInfo*> bound;
};

void TestSetupFormContracts::initTestCase()
{
    echosounder = std::make_unique<FormOnWidget<Ui_ESSetupSetupScreen>>();
    picker = std::make_unique<FormOnWidget<Ui_TransducerSelectWidget>>();
    strip = std::make_unique<FormOnWidget<Ui_SimulationControlWidget>>();
    runtime = std::make_unique<FormOnWidget<Ui_ESRuntimeSetupScreen>>();
    logging = std::make_unique<FormOnWidget<Ui_ESLoggingSetupScreen>>();
}

void TestSetupFormContracts::cleanupTestCase()
{
    // The descriptors keep their buttons; they let go before the forms are deleted.
    for (SetupPropertyInfo* info : bound)
        info->setButton(nullptr);
}

// Looks the form up by the object name its widget carries after setup, such as
// "ESRuntimeSetupScreen". Returns null for a name that none of the five has, so the caller has to
// check.
QWidget* TestSetupFormContracts::form(const QString& name) const
{
    for (QWidget* widget : {&echosounder->widget, &picker->widget, &strip->widget, &runtime->widget,
                            &logging->widget})
        if (widget->objectName() == name)
            return widget;
    return nullptr;
}

// Sets the form up on a temporary widget that was first named as given, and returns the name the
// widget has afterwards. The form type is a template parameter because the generated form classes
// are used here as unrelated types, each with its own setupUi.
template <typename Form>
static QString nameAfterSetup(const QString& given)
{
    QWidget owner;
    owner.setObjectName(given);
    Form form;
    form.setupUi(&owner);
    return owner.objectName();
}

// The setups run here, not in the test itself, because each row needs another form type and a
// table column can only carry the resulting names.
void TestSetupFormContracts::ownerNamedOnlyWhenUnnamed_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("unnamed");
    QTest::addColumn<QString>("named");
    // Must differ from the five form names, otherwise a form that overwrites its owner's name
    // could not be told from one that keeps it.
    const QString given = "screen_in_the_menu";
    QTest::newRow("echosounder") << given << nameAfterSetup<Ui_ESSetupSetupScreen>("")
                                 << nameAfterSetup<Ui_ESSetupSetupScreen>(given);
    QTest::newRow("picker") << given << nameAfterSetup<Ui_TransducerSelectWidget>("")
                            << nameAfterSetup<Ui_TransducerSelectWidget>(given);
    QTest::newRow("strip") << given << nameAfterSetup<Ui_SimulationControlWidget>("")
                           << nameAfterSetup<Ui_SimulationControlWidget>(given);
    QTest::newRow("runtime") << given << nameAfterSetup<Ui_ESRuntimeSetupScreen>("")
                             << nameAfterSetup<Ui_ESRuntimeSetupScreen>(given);
    QTest::newRow("logging") << given << nameAfterSetup<Ui_ESLoggingSetupScreen>("")
                             << nameAfterSetup<Ui_ESLoggingSetupScreen>(given);
}

void TestSetupFormContracts::ownerNamedOnlyWhenUnnamed()
{
    QFETCH(QString, given);
    QFETCH(QString, unnamed);
    QFETCH(QString, named);
    // Keyed by the row tags of the data function: a row added there needs its entry here, since
    // value() returns an empty string for an unknown tag.
    const QMap<QString, QString> formNames = {{"echosounder", "ESSetupSetupScreen"},
                                              {"picker", "TransducerSelectWidget"},
                                              {"strip", "SimulationControlWidget"},
                                              {"runtime", "ESRuntimeSetupScreen"},
                                              {"logging", "ESLoggingSetupScreen"}};
    QCOMPARE(unnamed, formNames.value(QTest::currentDataTag()));
    QCOMPARE(named, given);
}

void TestSetupFormContracts::styleSheets_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("sheet");
    const QString echo = "ESSetupSetupScreen";
    // The tags only identify a row in the test output. The columns that matter are the form, the
    // object within it and the full text of its sheet.
    QTest::newRow("A") << echo << "main_setup_btn" << upperNavigationStyle;
    QTest::newRow("B") << echo << "transducer_setup_btn" << lowerNavigationStyle;
    QTest::newRow("C") << echo << "reset_btn"
                       << "QPushButton{\nbackground-color: rgb(150, 150, 150);\n}\n\nQPushButton:WindowsHover{\n"
                          "color:rgb(250, 250, 250);\n}\n";
    QTest::newRow("D") << echo << "holder_widget"
                       << "QPushButton{\nbackground-color: rgb(131, 131, 131);\nborder:2px solid rgb(85, 85, 85);\n"
                          "border-radius: 24px;\n}\n\nQPushButton[text = \"1\"]{\n\tbackground-color: rgb(85, 32, 232);"
                          "\n}\n\nQPushButton[text = \"2\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n"
                          "QPushButton[text = \"3\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n\n"
                          "QPushButton[text = \"4\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n"
                          "QPushButton[text = \"5\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n\n"
                          "QPushButton[text = \"6\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n\n"
                          "QPushButton:checked{\n\tbackground-color: rgb(23, 5, 181);\n\tcolor: rgb(193, 193, 193);\n}";
    QTest::newRow("E") << echo << "transducer_2_navigation_btn" << tabStyle;
    // This button's sheet ends in one more line break than that of transducer_2_navigation_btn,
    // and the exact comparison needs it.
    QTest::newRow("E and a line break") << echo << "transducer_1_navigation_btn" << QString(tabStyle) + "\n";
    QTest::newRow("starboard 1") << "TransducerSelectWidget" << "Strb_1_btn" << starboardStyle;
    QTest::newRow("starboard 2") << "TransducerSelectWidget" << "Strb_2_btn" << starboardStyle;
    QTest::newRow("other connectors") << "TransducerSelectWidget" << "Port_1_btn" << "";
    // Form and object have the same name: the sheet is on the form's own widget, not on one inside
    // it.
    QTest::newRow("strip") << "SimulationControlWidget" << "SimulationControlWidget"
                           << "QWidget{\nbackground-color:white;\n}\n\nQPushButton{\nbackground-color:grey;\n"
                              "color:green;\n}\n\nQLabel{\nbackground-color:black;\ncolor:green;\n}";
    const QString run = "ESRuntimeSetupScreen";
    QTest::newRow("S1 A") << run << "page_a_btn" << runtimeTabStyle;
    QTest::newRow("S1 B") << run << "page_b_btn" << runtimeTabStyle;
    QTest::newRow("S1 C") << run << "page_c_btn" << runtimeTabStyle;
    QTest::newRow("S2") << run << "es_rt_holder"
                        << "QPushButton{\nbackground-color:rgba(70, 70, 70, 150);\nborder-width: 1px;\n"
                           "border-style: solid;\nborder-radius: 4px;\ntext-align:bottom;\n}\n\n"
                           "QPushButton:!pressed{\nbackground-color: transparent;\nborder-color: rgb(68, 68, 68);\n}\n\n"
                           "QLabel{\nbackground-color: rgb(63, 63, 63);\nborder: 1px solid rgb(68, 68, 68);\n}";
    QTest::newRow("S3 weak") << run << "label_weak" << scaleCaptionStyle;
    QTest::newRow("S3 strength") << run << "label_strength" << scaleCaptionStyle;
    QTest::newRow("S3 strong") << run << "label_strong" << scaleCaptionStyle;
    const QString log = "ESLoggingSetupScreen";
    QTest::newRow("L1") << log << "history_setup_btn" << upperNavigationStyle;
    QTest::newRow("L2") << log << "communications_setup_btn" << lowerNavigationStyle;
    QTest::newRow("L3 input") << log << "input_nav_btn" << tabStyle;
    QTest::newRow("L3 output") << log << "output_nav_btn" << tabStyle;
    QTest::newRow("L3 errors") << log << "error_nav_btn" << tabStyle;
    QTest::newRow("L4") << log << "label_44"
                        << "background-color:rgb(149, 149, 149);\nborder-bottom: 4px solid rgb(80, 80,80);";
}

void TestSetupFormContracts::styleSheets()
{
    QFETCH(QString, formName);
    QFETCH(QString, object);
    QFETCH(QString, sheet);
    QWidget* root = form(formName);
    QVERIFY(root);
    // The root is compared by name first because the strip row means the root itself; the other
    // rows name a widget below it.
    QWidget* widget = FOUND(root->objectName() == object ? root : namedChild<QWidget>(root, object));
    QCOMPARE(widget->styleSheet(), sheet);
}

// Binds every setting button of the five forms as the setup menu does: tree, property and settings object
// from the name's fields 1, 3 and 4. The buttons found are those the committed form files name, which the
// generators write from their tables: a setting added to a table adds its button there.
void TestSetupFormContracts::everySettingButtonFindsItsSetting()
{
    ESDataClass::instance();
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    QSet<SetupPropertyInfo*> named;
    // TEST_DATA_DIR is a string literal joined to the path at compile time, and cleanPath resolves
    // the ".." parts: /a/b/c/d/../../../forms becomes /a/forms.
    const QDir forms(QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../../forms")));
    // Captures the object name of any widget, whatever its class, whose name starts with es_st_ or
    // ls_st_. A setting name on something that is not a QPushButton is thus listed from the file
    // but not found among the buttons, and the comparison of the two lists fails.
    static const QRegularExpression settingButton(QStringLiteral("<widget class=\"\\w+\" name=\"((?:es|ls)_st_[^\"]+)\""));
    int buttons = 0;
    const QList<QPair<QWidget*, QString>> roots = {{&echosounder->widget, "ESSetupSetupScreen.ui"},
                                                   {&picker->widget, "TransducerSelectWidget.ui"},
                                                   {&strip->widget, "SimulationControlWidget.ui"},
                                                   {&runtime->widget, "ESRuntimeSetupScreen.ui"},
                                                   {&logging->widget, "ESLoggingSetupScreen.ui"}};
    for (const auto& root : roots) {
        QFile form(forms.filePath(root.second));
        QVERIFY2(form.open(QIODevice::ReadOnly), qPrintable(form.fileName() + ": " + form.errorString()));
        QStringList inForm;
        QRegularExpressionMatchIterator names = settingButton.globalMatch(QString::fromUtf8(form.readAll()));
        while (names.hasNext())
            inForm << names.next().captured(1);
        QStringList found;
        for (QPushButton* button : root.first->findChildren<QPushButton*>(QRegularExpression("((es)|(ls))_st_"))) {
            ++buttons;
            found << button->objectName();
            // A name es_st_X_Y splits into "es", "st", "X", "Y", and the descriptor is asked for
            // with "es", "X", "Y". The name needs at least these four fields; anything after a
            // further underscore is not used in the lookup.
            const QStringList fields = button->objectName().split('_');
            SetupPropertyInfo* info = descriptors->getSetupPropertyInfo(fields[0], fields[2], fields[3]);
            QVERIFY2(info, qPrintable("no setting for " + button->objectName()));
            // The set is kept across all five forms, so two buttons for one setting are noticed
            // even when they are on different forms.
            QVERIFY2(!named.contains(info), qPrintable("named twice: " + button->objectName()));
            named.insert(info);
            info->setButton(button);
            // Recorded before the text checks below: if one of them ends the test, cleanupTestCase
            // still releases this button.
            bound << info;
            // Without this check, an empty button text and an empty descriptor text would pass as
            // equal.
            QVERIFY(!button->text().isEmpty());
            QCOMPARE(button->text(), info->getText());
        }
        // The file lists names in the order they are written, findChildren in the order of the
        // widget tree, so both are sorted before comparing. They stay lists rather than sets so
        // that a name occurring twice still counts.
        inForm.sort();
        found.sort();
        QCOMPARE(found, inForm);
    }
    // If no form had a setting button, each pair of lists would be empty and equal, and the test
    // would pass without having bound anything.
    QVERIFY(buttons > 0);
}

// Each form at its design size, a picture in the working folder (kept to inspect when the test fails); the picker
// as the setup form shows it, on its blue style.
void TestSetupFormContracts::screenshots()
{
    // A failing check returns from this lambda only: the test is marked as failed, but the calls
    // after it still run and take the remaining pictures.
    auto save = [](QWidget* widget, const QString& file) {
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        QVERIFY(widget->grab().save(file));
        QVERIFY(QFileInfo(file).size() > 0);
    };
    QStackedWidget* pages = echosounder->form.stacked_es_st_setup;
    pages->setCurrentIndex(1);
    save(&echosounder->widget, "echosounder_setup_general.png");
    pages->setCurrentIndex(2);
    // This is the connector under holder_widget in the echosounder form, not the one in the
    // separate picker form. It is checked for one picture so that the checked colour shows, and
    // unchecked again afterwards.
    auto* connector = NAMED_CHILD(QPushButton, echosounder->form.holder_widget, "Strb_2_btn");
    connector->setChecked(true);
    save(&echosounder->widget, "echosounder_setup_transducers.png");
    connector->setChecked(false);
    pages->setCurrentIndex(0);
    save(&echosounder->widget, "echosounder_setup_navigation.png");
    save(&strip->widget, "simulation_strip.png");
    save(&runtime->widget, "runtime_page_setup.png");
    QStackedWidget* logPages = logging->form.stacked_es_logging_setup;
    logPages->setCurrentIndex(1);
    save(&logging->widget, "logging_setup_history.png");
    // Page 2 holds a second stack with three pages of its own. The index i selects both the page
    // and its file name, so subPages must follow the page order: 0 is saved as
    // logging_setup_input.png.
    logPages->setCurrentIndex(2);
    const char* const subPages[] = {"input", "output", "errors"};
    for (int i = 0; i < 3; ++i) {
        logging->form.comms_stacked_widget->setCurrentIndex(i);
        save(&logging->widget, QString("logging_setup_%1.png").arg(subPages[i]));
    }
    QDir here;
    // Three pictures of the echosounder form, one each of the strip and the runtime form, and four
    // of the logging form make 9. Another run overwrites files of the same name, but any other PNG
    // in the working folder changes the count.
    QCOMPARE(here.entryList({"*.png"}).size(), 9);
}

// The form generators (forms/make_*.py) write into a fresh folder exactly the committed files: the forms, and the
// rows header through which the echosounder setup screen shares the tables of its form. A table changed without
// running its generator, or a generated file edited by hand, fails here.
void TestSetupFormContracts::generatorsWriteTheCommittedFiles()
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed: the form generators cannot run");
    const QDir committed(QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../../forms")));
    const QStringList generators = committed.entryList({QStringLiteral("make_*.py")}, QDir::Files, QDir::Name);
    // The full list is compared, so a new generator fails here until it is added, together with
    // its output files in the list below.
    QCOMPARE(generators, QStringList({"make_control_unit_form.py", "make_diagnostics_forms.py",
                                      "make_es_setup_screens_form.py", "make_setup_forms.py"}));
    KeptTemporaryDir output;
    QVERIFY(output.isValid());
    for (const QString& generator : generators) {
        QProcess run;
        // -B: no compiled modules are left in the source folder.
        run.start(python, {QStringLiteral("-B"), committed.filePath(generator), output.path()});
        // Waits up to 60 seconds for each generator. It also returns false when the process could
        // not be started.
        QVERIFY2(run.waitForFinished(60000), qPrintable(generator + " did not finish"));
        // The exit status is tested first because the exit code means something only after a
        // normal exit.
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 qPrintable(generator + " failed: " + QString::fromLocal8Bit(run.readAllStandardError())));
    }
    // All generators write into the same folder, so this is their combined output. Comparing the
    // names first catches a file that is missing or new, which the loop over the written files
    // could not report as missing.
    const QStringList written = QDir(output.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written, QStringList({"DuR210Setup.ui", "ESDiagnosticsSetupScreen.ui", "ESLoggingSetupScreen.ui",
                                   "ESRuntimeSetupScreen.ui", "ESSetupSetupRows.h", "ESSetupSetupScreen.ui",
                                   "EsSetupScreens.ui", "EviromentalTestScreen.ui", "SimulationControlWidget.ui",
                                   "TransducerSelectWidget.ui"}));
    for (const QString& name : written) {
        QFile fresh(QDir(output.path()).filePath(name));
        QFile kept(committed.filePath(name));
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(name + " is not committed"));
        // Both files are opened without text translation and compared byte for byte, so a
        // difference in line endings alone counts too.
        QVERIFY2(fresh.readAll() == kept.readAll(), qPrintable(name + " differs from what its generator writes"));
    }
}

void TestSetupFormContracts::transducerTableFaultsAreNamed_data()
{
    // A table of three rows of its own in place of the generator's, so that the messages do not follow its size.
    QTest::addColumn<QString>("rows");  // (property, screen row), from form row 0
    QTest::addColumn<QString>("message");
    // Screen row 0 is taken by both Alpha and Beta, which leaves row 1 empty: one mistake gives
    // two complaints, joined in a single message.
    QTest::newRow("screen row given twice")
        << "('Alpha', 0), ('Beta', 0), ('Gamma', 2)"
        << "make_setup_forms.py: TRANSDUCER_ROWS: screen row 0 is given twice, to Alpha (form row 0) and Beta (form "
           "row 1); no row has screen row 1 (with 3 rows, the screen rows are 0 to 2, each once)\n";
    // With three rows the valid screen rows are 0 to 2. Beta's 3 is not reported itself; what the
    // message names is the gap it leaves at 2.
    QTest::newRow("screen row beyond the rows")
        << "('Alpha', 0), ('Beta', 3), ('Gamma', 1)"
        << "make_setup_forms.py: TRANSDUCER_ROWS: no row has screen row 2 (with 3 rows, the screen rows are 0 to 2, "
           "each once)\n";
    // The screen rows 0, 1 and 2 are complete here, so the repeated property is the only fault and
    // the only thing reported.
    QTest::newRow("property given twice")
        << "('Alpha', 0), ('Alpha', 1), ('Gamma', 2)"
        << "make_setup_forms.py: TRANSDUCER_ROWS: property Alpha is given twice, in form rows 0 and 1\n";
}

// A fault of the transducer table stops the generator before it writes anything, naming the table and the rows.
void TestSetupFormContracts::transducerTableFaultsAreNamed()
{
    QFETCH(QString, rows);
    QFETCH(QString, message);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed: the form generators cannot run");
    const QString forms = QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../../forms"));
    KeptTemporaryDir output;
    QVERIFY(output.isValid());
    // The script imports the generator as a module, points its output at the temporary folder and
    // replaces its table before calling the two functions that write the echosounder form and its
    // rows header. Assigning to [:] changes the existing list, so code already holding a reference
    // to it sees the new rows too. Each (property, screen row) pair is widened to the generator's
    // six fields; the third grows by 64 a row: 11, 75, 139.
    const QString script = QStringLiteral("import sys\nsys.path.insert(0, sys.argv[1])\nimport make_setup_forms as m\n"
                                          "m.OUTPUT_FOLDER = sys.argv[2]\n"
                                          "m.TRANSDUCER_ROWS[:] = [(p, p, 11 + 64 * k, 165, r, p) for k, (p, r) in "
                                          "enumerate([%1])]\n"
                                          "m.echosounder_setup_form()\nm.echosounder_setup_rows()\n")
                               .arg(rows);
    QProcess run;
    // With -c, sys.argv[0] is "-c" itself, so the forms folder arrives as sys.argv[1] and the
    // output folder as sys.argv[2].
    run.start(python, {QStringLiteral("-B"), QStringLiteral("-c"), script, forms, output.path()});
    QVERIFY(run.waitForFinished(60000));
    // The whole error output has to match, including its final line break. A Python traceback
    // would also end with exit code 1, but it fails this comparison.
    QCOMPARE(QString::fromUtf8(run.readAllStandardError()), message);
    QCOMPARE(run.exitCode(), 1);
    // The folder was empty at the start, so any entry would mean that something was written before
    // the fault stopped the script.
    QCOMPARE(QDir(output.path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestSetupFormContracts)
#include "tst_setupformcontracts.moc"
