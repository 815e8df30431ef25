#!/usr/bin/env python3
"""Writes the Designer form of the echosounder setup pages (the stack behind the echosounder buttons of the
setup menu).

Most pages are rows of a caption and a setting button beside a name/value table, so the form is written from
the row tables below. The committed .ui file is what the build reads; run this script from any folder after
changing a table and commit its output:  python3 forms/make_es_setup_screens_form.py
"""

from make_setup_forms import (DARK, LIGHT, Widget, font, form_widget, minimum, number, output_folder_from_arguments,
                              prop, rect, s, scroll_area, sheet, text, write_form)

EMPTY = ""
CHANNEL_STYLE = "background-color:rgb(206, 206, 206);\nborder-bottom: 4px solid rgb(80, 80,80);"
# The legend of the communication monitor: one colour per class of message.
LEGEND = [
    ("label_49", 20, 390, 231, "background-color:transparent;\ncolor:green;", "Valid message"),
    ("label_50", 290, 390, 211, "background-color:transparent;\ncolor:blue;", "Unrecognized message"),
    ("label_52", 20, 420, 231, "background-color:transparent;\ncolor:rgb(215, 215, 0);", "Message with invalid data"),
    ("label_53", 290, 420, 211, "background-color:transparent;\ncolor:rgb(255, 69, 0);", "Message with error"),
]

# label, caption, button, button y, placeholder (and the caption's point size where it is not 14)
ALERT_ROWS = [
    ("label_38", "Alarm Shallow\n(Keel)", "es_st_AlarmShallow_AlertSetup_btn_3", 11, "0.5 m"),
    ("label_39", "Alert Deep\n(Keel)", "es_st_AlertDeep_AlertSetup_btn_3", 75, "0 m"),
    ("label_40", "Alert Type", "es_st_AlertType_AlertSetup_btn_3", 139, "ALF"),
    ("label_41", "Escalation time", "es_st_EscalationTime_AlertSetup_btn_3", 203, "1 min"),
    ("label_42", "Alarm Shallow ID", "es_st_AlarmShallowID_AlertSetup_btn_3", 267, "0 m"),
    ("label_56", "Warning \nDeep ID", "es_st_AlertDeepID_AlertSetup_btn_3", 331, "0 m"),
    ("label_60", "Warning Sensor\nComms ID", "es_st_AlertSensorCommsID_AlertSetup_btn_3", 395, "0 m"),
    ("label_61", "Warning Power \nFail/Reduction ID", "es_st_AlertPowerFailureID_AlertSetup_btn_3", 459, "0 m"),
    ("label_63", "Warning Display\nComms ID", "es_st_AlertDisplayCommsID_AlertSetup_btn_3", 525, "0 m"),
    ("label_31", "Alarm SFI", "es_st_AlarmSFI_AlertSetup_btn_3", 587, "-/-"),
    ("label_62", "Warning\nEscalation type ", "es_st_WarningEscType_AlertSetup_btn_4", 651, "None", 13),
]

AUX_ROWS = [
    ("label_19", "Aux 1 Output", "es_st_AuxOutput1_AUXSetup_btn", 9, "StwPulseOutput"),
    ("label_20", "Aux 2 Output", "es_st_AuxOutput2_AUXSetup_btn", 73, "StwPulseOutput"),
    ("label_21", "Aux 3 Relay", "es_st_AuxOutput3Relay_AUXSetup_btn", 137, "StwPulseOutput"),
    ("label_22", "Aux 4 Input", "es_st_AuxInput4_AUXSetup_btn", 201, "MuteIn"),
    ("label_23", "Shallow Limit", "es_st_ShallowLimit_AUXSetup_btn", 265, "0 m"),
    ("label_24", "Deep Limit", "es_st_DeepLimit_AUXSetup_btn", 329, "0 m"),
]

# The junction-box rows start one unit lower than the others; their buttons are created in this order.
JUNCTION_BOX_ROWS = [
    ("label_25", "IP", "es_st_IP_KX70Setup_btn_s", 12, "-/-"),
    ("label_26", "Local SFI", "es_st_LocalSFI_KX70Setup_btn_s", 76, "-/-"),
    ("label_27", "Group", "es_st_Group_KX70Setup_btn", 140, "NAVD"),
    ("label_30", "System Name", "es_st_SystemName_KX70Setup_btn_s", 203, "-/-"),
]

WINDOWS_SCREEN_ROWS = [
    ("label_47", "Local SFI", "WindowsLocalSfi_alternative_btn", 11, "0.5 m"),
    ("label_48", "Paired SFI", "WindowsPairedSfi_alternative_btn", 75, "0 m"),
]

PRINT_ROWS = [
    ("label_54", "Printing", "es_st_PrintingOnOff_KX70Setup_btn", 11, "ON"),
    ("label_51", "Printer", "es_st_Printer_KX70Setup_btn", 75, "EPSON LQ450"),
    ("label_36", "Print Echogram \nand/or Marks", "es_st_PrintEchoMarks_KX70Setup_btn", 139, "Echogram"),
    ("label_35", "Print Channel", "es_st_PrintChannel_KX70Setup_btn", 203, "-/-"),
]

# page, minimum size 800 x 440, accessible name
PAGES = [
    ("page_es_runtime_setup", True, "ES Runtime Setup"),
    ("page_es_alert_setup", True, "ES Alert Setup"),
    ("page_es_diagnostics_setup", True, "ES Diagnostics Setup"),
    ("page_es_es_setup", True, "ES Setup"),
    ("page_es_comms_setup", True, "ES Communications Setup"),
    ("page_es_logging_setup", False, None),
    ("page_es_aux_setup", True, None),
    ("page_es_history_setup", True, "ES History Screen"),
    ("page_es_kx70_setup", True, "KX70 Setup"),
    ("page_es_windowsscreen_setup", False, "Windows Screen Setup"),
    ("page_es_enviromentaltestscreen_setup", False, None),
    ("page_es_print_setup", False, "Print Setup"),
]

CUSTOM_WIDGETS = [
    ("ESRuntimeSetupScreen", "setup/ESRuntimeSetupScreen.h"),
    ("ESDiagnosticsSetupScreen", "diagnostics/ESDiagnosticsSetupScreen.h"),
    ("ESSetupSetupScreen", "setup/ESSetupSetupScreen.h"),
    ("CommunicationInformationTable", "comms/CommunicationInformationTable.h"),
    ("ESLoggingSetupScreen", "setup/ESLoggingSetupScreen.h"),
    ("AuxStatesDisplayingWidget", "widgets/AuxStatesDisplayingWidget.h"),
    ("ESHistoryScreen", "logging/ESHistoryScreen.h"),
    ("InformationWidget", "widgets/InformationWidget.h"),
    ("EviromentalTestScreen", "diagnostics/EviromentalTestScreen.h"),
]


def accessible_name(value):
    return prop("accessibleName", s(value))


def size_property(name, w, h):
    return prop(name, "<size><width>%d</width><height>%d</height></size>" % (w, h))


def row_widgets(rows, label_x, button_x, first_label_y=0, button_w=100):
    """Caption and value button of every row; captions every 64 units with alternating shades."""
    widgets = []
    for index, row in enumerate(rows):
        label, caption_text, button, button_y, placeholder = row[:5]
        points = row[5] if len(row) > 5 else 14
        shade = LIGHT if index % 2 == 0 else DARK
        widgets.append(Widget("QLabel", label, rect(label_x, first_label_y + 64 * index, 291, 64), font(points),
                              sheet(shade), text(caption_text), number("indent", 10)))
        widgets.append(Widget("QPushButton", button, rect(button_x, button_y, button_w, 40), font(11), sheet(EMPTY),
                              text(placeholder)))
    return widgets


def screen(cls, name, w, h, *props):
    return Widget(cls, name, rect(0, 0, w, h), *props)


def information_table(name, h=371):
    return Widget("InformationWidget", name, rect(10, 10, 481, h), minimum(481, 371), size_property("baseSize", 481, 371),
                  sheet(EMPTY))


def group_box(name, x, w, h, children):
    return Widget("QGroupBox", name, rect(x, 0, w, h), sheet(EMPTY), prop("title", s("")), children=children)


def page_contents():
    alert_box = group_box("grpBox_es_alert_setup", 0, 291, 704, row_widgets(ALERT_ROWS, 0, 165))
    alert_area = scroll_area("scrollArea_6", (510, 0, 291, 447),
                             Widget("QWidget", "scrollAreaWidgetContents_8", rect(0, 0, 271, 704), children=[alert_box]))
    comms = [
        Widget("CommunicationInformationTable", "ES_CommunicationInformationWifget", rect(20, 5, 400, 380)),
        Widget("QStackedWidget", "stackedCommunicationsWidget", rect(510, 64, 292, 384),
               size_property("baseSize", 292, 448)),
        Widget("QLabel", "label_44", rect(509, 0, 291, 64), font(14), sheet(CHANNEL_STYLE), text("Channel"),
               number("indent", 10)),
        Widget("QPushButton", "ComNumber_btn", rect(674, 11, 100, 40), font(11), text("NMEA 1")),
    ] + [Widget("QLabel", name, rect(x, y, w, 20), font(12), sheet(style), text(caption_text), number("indent", 10))
         for name, x, y, w, style, caption_text in LEGEND]
    return {
        "page_es_runtime_setup": [screen("ESRuntimeSetupScreen", "es_runtime_setup", 800, 447)],
        "page_es_alert_setup": [information_table("info_widget_alert", 381), alert_area],
        "page_es_diagnostics_setup": [screen("ESDiagnosticsSetupScreen", "es_diagnostics_setup", 800, 447)],
        "page_es_es_setup": [screen("ESSetupSetupScreen", "es_setup_setup", 800, 447)],
        "page_es_comms_setup": comms,
        "page_es_logging_setup": [screen("ESLoggingSetupScreen", "es_logging_setup", 800, 447)],
        "page_es_aux_setup": [
            Widget("AuxStatesDisplayingWidget", "AuxStatesIndicationWidget", rect(20, 60, 300, 250), sheet(EMPTY)),
            group_box("grpBox_es_aux_setup", 509, 291, 384, row_widgets(AUX_ROWS, 0, 155, button_w=125)),
        ],
        "page_es_history_setup": [screen("ESHistoryScreen", "es_history_screen", 800, 448)],
        "page_es_kx70_setup": [
            information_table("info_widget_jb_setup"),
            group_box("grpBox_es_kx70_setup", 510, 291, 254, row_widgets(JUNCTION_BOX_ROWS, 0, 165, first_label_y=1)),
        ],
        "page_es_windowsscreen_setup": [information_table("info_widget_windowsscreen")]
        + row_widgets(WINDOWS_SCREEN_ROWS, 509, 674),
        "page_es_enviromentaltestscreen_setup": [
            screen("EviromentalTestScreen", "enviromental_test_widget", 800, 447, sheet(EMPTY))],
        "page_es_print_setup": [information_table("info_widget_print")] + row_widgets(PRINT_ROWS, 509, 674),
    }


def es_setup_screens_form():
    contents = page_contents()
    pages = []
    for name, minimum_size, title in PAGES:
        props = []
        if minimum_size:
            props.append(minimum(800, 440))
        if title:
            props.append(accessible_name(title))
        pages.append(Widget("QWidget", name, *props, children=contents[name]))
    stack = Widget("QStackedWidget", "stacked_es_setup", rect(0, 0, 801, 448), minimum(800, 440),
                   accessible_name("ES System Setup"), number("currentIndex", 8), children=pages)
    top = form_widget("EsSetupScreens", 800, 448, sheet(EMPTY), children=[stack])
    write_form("EsSetupScreens", top, custom_widgets=CUSTOM_WIDGETS)


if __name__ == "__main__":
    output_folder_from_arguments()
    es_setup_screens_form()
