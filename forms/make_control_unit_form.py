#!/usr/bin/env python3
"""Writes the Designer form of the display unit's own setup screen (DuR210Setup.ui).

Its setting rows are regular, so they are written from the tables below with the XML pieces of
make_setup_forms.py. The committed .ui file is what the build reads; run this script from any folder after
changing a table and commit its output:  python3 forms/make_control_unit_form.py
"""

from make_setup_forms import (DARK, LIGHT, LOWER_NAV_STYLE, SCROLL_AREA, UPPER_NAV_STYLE, Widget, boolean, font,
                              form_widget, group, minimum, output_folder_from_arguments, prop, rect, s, scroll_area,
                              sheet, text, write_form)

NAV_GROUP = "navigation_btn_group"


def row_label(name, x, y, caption_text, shade, indent=5):
    return Widget("QLabel", name, rect(x, y, 291, 64), font(14), sheet(shade), text(caption_text),
                  prop("indent", "<number>%d</number>" % indent))


def row_button(name, x, y, caption_text, enabled=None):
    props = [rect(x, y, 100, 40), font(11)]
    if enabled is not None:
        props.append(boolean("enabled", enabled))
    props += [sheet(""), text(caption_text)]
    return Widget("QPushButton", name, *props)


def nav_button(name, y, caption_text, style):
    return Widget("QPushButton", name, rect(420, y, 380, 88), font(22), sheet(style), text(caption_text),
                  attributes=[group(NAV_GROUP)])


def base_size(w, h):
    return prop("baseSize", "<size><width>%d</width><height>%d</height></size>" % (w, h))


def accessible_name(value):
    return prop("accessibleName", s(value))


def information_panel(name):
    return Widget("InformationWidget", name, rect(10, 10, 481, 371), minimum(481, 371), base_size(481, 371))


def stacked_rows(rows):
    """Creation order as in the tables; every button lies above the row label it shares the row with."""
    labels = [r.name for r in rows if r.cls == "QLabel"]
    buttons = [r.name for r in rows if r.cls == "QPushButton"]
    return labels + buttons


# name, y, text, shade (labels) / name, y, text (buttons, x 165), in creation order
GENERAL_ROWS = [
    row_label("label_63", 0, 192, "NMEA Loop Test", DARK),
    row_button("es_st_NMEALoopTest_OtherSettings_btn", 165, 202, "Start"),
    row_button("ls_st_AlarmSounder_DisplaySetup_btn", 165, 74, "Off"),
    row_label("label_65", 0, 64, "Alarm Sounder", DARK),
    row_label("label_66", 0, 128, "Button Click", LIGHT),
    row_button("ls_st_ButtonBeep_DisplaySetup_btn", 165, 138, "Off"),
    row_button("ls_st_Language_DisplaySetup_btn", 165, 10, "En"),
    row_label("label_69", 0, 0, "Language*", LIGHT),
    row_button("ls_st_SounderTest_DisplaySetup_btn", 165, 266, "Off"),
    row_label("label_67", 0, 256, "Sounder Test", LIGHT),
    row_button("AlarmSFI_alternative_btn", 165, 330, "Start"),
    row_label("label_68", 0, 320, "Alarm SFI", DARK),
    row_label("label_70", 0, 384, "Calibrate \nTouch Screen", LIGHT),
    row_button("ls_st_CalibrateTouchScreen_DisplaySetup_btn", 165, 394, "Calibrate"),
]

DIMMING_ROWS = [
    row_button("ls_st_ColorPaletteEnum_DimmingSetup_btn", 165, 202, "Twilight", enabled=False),
    row_button("ls_st_IgnorePercentageInDdc_DimmingSetup_btn", 165, 74, "Yes"),
    row_button("ls_st_DimmingPresetEnum_DimmingSetup_btn", 165, 138, "Day", enabled=False),
    row_label("label_78", 0, 192, "Current Color \nPreset", LIGHT),
    row_button("ls_st_OperationMode_DimmingSetup_btn", 165, 10, "RX"),
    row_button("ls_st_CurrentBrightnessPercentage_DimmingSetup_btn", 165, 266, "50%", enabled=False),
    row_label("label_76", 0, 0, "Operation Mode", DARK),
    row_label("label_79", 0, 64, "Ignore % Value \nin DDC", LIGHT),
    row_label("lbl_current_dimming_value", 0, 256, "Current Dimming \nValue", DARK),
    row_label("label_77", 0, 128, "Current Dimming \nPreset", DARK),
]

NETWORK_ROWS = [
    row_label("label_25", 0, 1, "IP", LIGHT, indent=10),
    row_label("label_26", 0, 65, "Local SFI", DARK, indent=10),
    row_label("label_27", 0, 192, "Group", DARK, indent=10),
    row_button("es_st_IP_KX70Setup_btn_s2", 165, 12, "-/-"),
    row_button("es_st_LocalSFI_KX70Setup_btn_s2", 165, 76, "-/-"),
    row_button("es_st_Group_KX70Setup_btn_2", 165, 203, "NAVD"),
    row_button("es_st_SystemName_KX70Setup_btn_s2", 165, 139, "-/-"),
    row_label("label_SystemName", 0, 129, "System Name", LIGHT, indent=10),
]

PRESETS = ["Day", "Twilight", "Night", "Off"]


def preset_page(preset):
    rows = [
        row_label("Label_Page_A_EchogramColor_" + preset, 0, 0, "Page A \nEchogram Color", LIGHT),
        row_button("ls_st_EchogramColorPageA_%sDimmingSetup_btn" % preset, 165, 10, "RX"),
        row_label("Label_Page_B_EchogramColor_" + preset, 0, 64, "Page B \nEchogram Color", DARK),
        row_button("ls_st_EchogramColorPageB_%sDimmingSetup_btn" % preset, 165, 74, "Day", enabled=True),
        row_label("Label_Page_C_EchogramColor_" + preset, 0, 128, "Page C \nEchogram Color", LIGHT),
        row_button("ls_st_EchogramColorPageC_%sDimmingSetup_btn" % preset, 165, 138, "Twilight", enabled=True),
    ]
    return Widget("QWidget", "page_" + preset, children=rows, zorder=stacked_rows(rows))


def group_box(name, geometry, rows, extra=()):
    children = list(extra) + rows
    return Widget("QGroupBox", name, rect(*geometry), prop("title", s("")), children=children,
                  zorder=[c.name for c in extra] + stacked_rows(rows))


def control_unit_form():
    page_navigate = Widget("QWidget", "page_navigate", children=[
        nav_button("cu_setup_setup_btn", 0, "SCREEN SETUP", UPPER_NAV_STYLE),
        nav_button("cu_remotedimming_setup_btn", 88, "REMOTE DIMMING SETUP", LOWER_NAV_STYLE),
        nav_button("cu_network_setup_btn", 176, "NETWORK SETUP", UPPER_NAV_STYLE),
    ])

    general_area = Widget(
        SCROLL_AREA, "scrollArea_3", rect(510, 0, 291, 448), boolean("enabled"),
        prop("verticalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOff</enum>"),
        prop("horizontalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOff</enum>"),
        boolean("widgetResizable", False), children=[
            Widget("QWidget", "scrollAreaWidgetContents_4", rect(0, 0, 291, 448), children=[
                group_box("grpBox_es_runtime_setup_5", (0, 0, 291, 448), GENERAL_ROWS)])])
    page_general = Widget("QWidget", "page_cu_setup_setup", minimum(800, 447), accessible_name("General Display Setup"),
                          children=[general_area, information_panel("info_widget_display")])

    echo_colours = Widget("QStackedWidget", "EchoColor_buttons_stacked_widget", rect(0, 320, 291, 192),
                          children=[preset_page(p) for p in PRESETS])
    dimming_area = scroll_area("scrollarea_dimming_screen", (510, 0, 291, 448), Widget(
        "QWidget", "scrollareacontents_dimming_screen", rect(0, -66, 271, 512), children=[
            group_box("grpBox_es_page", (0, 0, 291, 1088), DIMMING_ROWS, extra=[echo_colours])]))
    page_dimming = Widget("QWidget", "page_cu_remotedimming_setup", minimum(800, 447),
                          accessible_name("Remote Dimming Setup"), children=[
                              Widget("QWidget", "holder_widget", rect(0, 0, 800, 447), children=[
                                  Widget("DimmingSetupScreen", "dimming_setup_screen", rect(0, 0, 800, 447))]),
                              dimming_area])

    page_network = Widget("QWidget", "page_cu_network_setup", accessible_name("Network Setup"), children=[
        group_box("grpBox_cu_other_setup", (509, 0, 291, 255), NETWORK_ROWS),
        information_panel("info_widget_network")])

    stack = Widget("QStackedWidget", "stackedWidget", rect(0, 0, 800, 447), base_size(800, 447),
                   children=[page_navigate, page_general, page_dimming, page_network])
    write_form("DuR210Setup", form_widget("DuR210Setup", 800, 447, sheet(""), children=[stack]),
               custom_widgets=[("InformationWidget", "widgets/InformationWidget.h"),
                               ("DimmingSetupScreen", "widgets/DimmingSetupScreen.h")],
               button_groups=[(NAV_GROUP, True)])


if __name__ == "__main__":
    output_folder_from_arguments()
    control_unit_form()
