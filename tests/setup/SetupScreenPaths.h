/*
 * Describes the setup screens as data: an entry pairs the presses that lead from the start page to
 * a screen with the object path of the page that then shows. A test can walk setupScreenPaths(),
 * click the named buttons in list order and hand the last string to widgetAt() to get the page.
 * The strings are matched against object names at run time, so a renamed button or page in a form
 * shows up only as a failed lookup.
 */
#ifndef SETUPSCREENPATHS_H
#define SETUPSCREENPATHS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// A screen the setup menu reaches: its name, the buttons that lead to it from the setup menu's start page,
// and the page that shows once it is reached, as a path of object names ("screen/page": the page below the
// screen; forms reuse page names).
struct SetupScreenPath {
    // A label that tells the entries apart. It need not be an object name: "junction_box" shows
    // page_es_kx70_setup.
    QString name;
    // Object names in the order of the presses, since a later button may lie on a page that an
    // earlier press opens; empty for the start page itself.
    QStringList buttons;
    QString shows;
};

// The six themes in the order of their palette numbers.
inline QStringList themeNames()
{
    // The position carries the palette number, so a name inserted or moved here shifts the numbers
    // of those after it.
    return {"bright_green", "green", "pale_green", "bright_yellow", "yellow", "pale_yellow"};
}

// The widget a "name/name" path leads to below root, or null.
inline QWidget* widgetAt(QWidget* root, const QString& path)
{
    QWidget* found = root;
    // findChild searches the whole subtree, so a path may leave out the stacks in between. A null
    // root or a step that finds nothing makes the result null, and the steps after it keep it
    // null.
    for (const QString& name : path.split('/'))
        found = found ? found->findChild<QWidget*>(name) : nullptr;
    return found;
}

inline QList<SetupScreenPath> setupScreenPaths()
{
    // Names are case sensitive: below page_es_es_setup, "page_a" is the main setup and "pageA" the
    // first transducer. "page_a" also exists below page_es_runtime_setup, so the screen part of
    // the path is what tells the two apart.
    return {
        {"setup_menu", {}, "setup_start_page"},
        {"runtime_setup_page_a", {"es_runtime_setup_btn", "page_a_btn"}, "page_es_runtime_setup/page_a"},
        {"runtime_setup_page_b", {"es_runtime_setup_btn", "page_b_btn"}, "page_es_runtime_setup/page_b"},
        {"runtime_setup_page_c", {"es_runtime_setup_btn", "page_c_btn"}, "page_es_runtime_setup/page"},
        {"alert_setup", {"es_alert_setup_btn"}, "page_es_alert_setup"},
        {"diagnostics_simulation",
         {"es_diagnostics_setup_btn", "page_simulation_btn"},
         "page_es_diagnostics_setup/page"},
        {"diagnostics_sensor", {"es_diagnostics_setup_btn", "page_sensor_btn"}, "page_es_diagnostics_setup/page_2"},
        {"diagnostics_pinging", {"es_diagnostics_setup_btn", "page_pinging_btn"}, "page_es_diagnostics_setup/page_4"},
        {"diagnostics_auto_functions",
         {"es_diagnostics_setup_btn", "page_auto_functions_btn"},
         "page_es_diagnostics_setup/page_5"},
        {"diagnostics_advanced",
         {"es_diagnostics_setup_btn", "page_advanced_btn"},
         "page_es_diagnostics_setup/page_advanced"},
        {"es_setup_main", {"es_es_setup_btn", "main_setup_btn"}, "page_es_es_setup/page_a"},
        {"es_setup_transducer_1",
         {"es_es_setup_btn", "transducer_setup_btn", "transducer_1_navigation_btn"},
         "page_es_es_setup/pageA"},
        {"es_setup_transducer_2",
         {"es_es_setup_btn", "transducer_setup_btn", "transducer_2_navigation_btn"},
         "page_es_es_setup/pageB"},
        {"communications", {"es_comms_setup_btn"}, "page_es_comms_setup"},
        {"history", {"es_history_setup_btn"}, "page_es_history_setup"},
        {"auxiliary", {"es_aux_setup_btn"}, "page_es_aux_setup"},
        {"junction_box", {"es_kx70_setup_btn"}, "page_es_kx70_setup"},
        {"logging", {"es_logging_setup_btn"}, "page_es_logging_setup/page_navigate"},
        {"logging_history", {"es_logging_setup_btn", "history_setup_btn"}, "page_es_logging_setup/page_history"},
        {"logging_input",
         {"es_logging_setup_btn", "communications_setup_btn", "input_nav_btn"},
         "page_es_logging_setup/page_input"},
        {"logging_output",
         {"es_logging_setup_btn", "communications_setup_btn", "output_nav_btn"},
         "page_es_logging_setup/page_output"},
        {"logging_errors",
         {"es_logging_setup_btn", "communications_setup_btn", "error_nav_btn"},
         "page_es_logging_setup/page_error"},
        {"control_unit", {"dur210_setup_screens_btn"}, "dur210_setup_screens/page_navigate"},
        {"control_unit_general",
         {"dur210_setup_screens_btn", "cu_setup_setup_btn"},
         "dur210_setup_screens/page_cu_setup_setup"},
        {"control_unit_remote_dimming",
         {"dur210_setup_screens_btn", "cu_remotedimming_setup_btn"},
         "dur210_setup_screens/page_cu_remotedimming_setup"},
        {"control_unit_network",
         {"dur210_setup_screens_btn", "cu_network_setup_btn"},
         "dur210_setup_screens/page_cu_network_setup"},
        {"print_setup", {"es_print_setup_btn"}, "page_es_print_setup"},
    };
}

#endif // SETUPSCREENPATHS_H
