#!/usr/bin/env python3
"""Writes the Designer forms of the echosounder setup screen, the transducer picker, the simulation strip, the
runtime-page setup screen and the logging setup screen.

Their setting rows are long and regular, so they are written from the tables below instead of by hand. The
committed .ui files are what the build reads; run this script from any folder after changing a table and commit
its output:  python3 forms/make_setup_forms.py

The echosounder setup screen re-captions and re-orders rows after loading its form. Its captions and row order
are in the same tables, and this script writes them as ESSetupSetupRows.h, which the screen includes.

Every generator of forms writes into this folder, or into the folder given as its one argument.
"""

import os
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT_FOLDER = HERE


def output_folder_from_arguments():
    global OUTPUT_FOLDER
    if len(sys.argv) > 2:
        sys.exit("usage: %s [output folder]" % os.path.basename(sys.argv[0]))
    if len(sys.argv) == 2:
        OUTPUT_FOLDER = sys.argv[1]

# The scroll areas of the forms: their scroll bars carry the screen scaling's style sheet from construction, so
# the forms give them none.
SCROLL_AREA = "ScaledScrollArea"
SCROLL_AREA_HEADER = "widgets/ScaledScrollArea.h"
# The height of a setting row, its caption's.
ROW_HEIGHT = 64
LIGHT = "background-color:rgb(206, 206, 206);"
DARK = "background-color:rgb(149, 149, 149);"

# Big navigation buttons of the setup pages: the upper one and the lower one.
UPPER_NAV_STYLE = ("QPushButton{\nbackground-color:rgb(206, 206, 206);\nborder:solid 2 px rgb(0, 255, 0);\n"
                   "color:rgb(0, 0, 0);\n\n}\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}")
LOWER_NAV_STYLE = ("QPushButton{\nbackground-color:rgb(149, 149, 149);\ncolor:rgb(0, 0, 0);\n"
                   "border-style: transparent\n\n\n}\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}")
RESET_STYLE = ("QPushButton{\nbackground-color: rgb(150, 150, 150);\n}\n\nQPushButton:WindowsHover{\n"
               "color:rgb(250, 250, 250);\n}\n")
# Numbered connector buttons blue, checked ones dark blue; inherited by the picker's buttons.
PICKER_HOLDER_STYLE = (
    "QPushButton{\nbackground-color: rgb(131, 131, 131);\nborder:2px solid rgb(85, 85, 85);\n"
    "border-radius: 24px;\n}\n\n"
    "QPushButton[text = \"1\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n\n"
    "QPushButton[text = \"2\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n"
    "QPushButton[text = \"3\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n\n"
    "QPushButton[text = \"4\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n"
    "QPushButton[text = \"5\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n\n"
    "QPushButton[text = \"6\"]{\n\tbackground-color: rgb(85, 32, 232);\n}\n\n"
    "QPushButton:checked{\n\tbackground-color: rgb(23, 5, 181);\n\tcolor: rgb(193, 193, 193);\n}")
# Tab buttons: rounded grey rim, light grey while unchecked, theme colour behind the marker otherwise.
TAB_STYLE = ("QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\n"
             "QPushButton:!checked{\nbackground-color: rgb(195, 195, 195);\n}\n\n"
             "QPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}\n\n"
             "/*selector=*=s*//*theme1:background-color*/")
RUNTIME_TAB_STYLE = ("QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\n"
                     "QPushButton:!checked{\nbackground-color: rgb(195, 195, 195);\n}\n"
                     "QPushButton:WindowsHover{\ncolor:rgb(250,250,250);\n}\n"
                     "/*selector=*=s*//*theme1:background-color*/")
STARBOARD_STYLE = (
    "\nQPushButton[text = \"1\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\n\n"
    "QPushButton[text = \"2\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\n"
    "QPushButton[text = \"3\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\n\n"
    "QPushButton[text = \"4\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\n"
    "QPushButton[text = \"5\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\n\n"
    "QPushButton[text = \"6\"]{\n\tbackground-color: rgb(68, 230, 50);\n}\n\n"
    "QPushButton:checked{\n\tbackground-color: rgb(68, 200, 0);\n\tcolor: rgb(193, 193, 193);\n}")
CLOSE_STYLE = ("image: url(:/Resources/warning.png);\nbackground-color: transparent;\n"
               "border-color: transparent;\nborder: 10px")
STRIP_STYLE = ("QWidget{\nbackground-color:white;\n}\n\nQPushButton{\nbackground-color:grey;\ncolor:green;\n}\n\n"
               "QLabel{\nbackground-color:black;\ncolor:green;\n}")
PREVIEW_HOLDER_STYLE = (
    "QPushButton{\nbackground-color:rgba(70, 70, 70, 150);\nborder-width: 1px;\nborder-style: solid;\n"
    "border-radius: 4px;\ntext-align:bottom;\n}\n\n"
    "QPushButton:!pressed{\nbackground-color: transparent;\nborder-color: rgb(68, 68, 68);\n}\n\n"
    "QLabel{\nbackground-color: rgb(63, 63, 63);\nborder: 1px solid rgb(68, 68, 68);\n}")
SCALE_CAPTION_STYLE = "QLabel{\ncolor:rgb(150, 150, 150);\nbackground-color: transparent;\n}"
LOG_TO_STYLE = "background-color:rgb(149, 149, 149);\nborder-bottom: 4px solid rgb(80, 80,80);"


# ---------------------------------------------------------------------------------------------- XML pieces

def s(text, translated=True):
    if text == "":
        return "<string/>"
    return "<string%s>%s</string>" % ("" if translated else ' notr="true"', escape(text))


def prop(name, value):
    return '<property name="%s">%s</property>' % (name, value)


def rect(x, y, w, h):
    return prop("geometry", "<rect><x>%d</x><y>%d</y><width>%d</width><height>%d</height></rect>" % (x, y, w, h))


def font(points, normal_weight=False):
    extra = "<weight>50</weight><bold>false</bold>" if normal_weight else ""
    return prop("font", "<font><pointsize>%d</pointsize>%s</font>" % (points, extra))


def text(value):
    return prop("text", s(value))


def sheet(value):
    # An empty sheet is no property: set on a widget already styled, it would style the widget's whole tree again.
    if value == "":
        return None
    return prop("styleSheet", s(value, translated=False))


def boolean(name, value=True):
    return prop(name, "<bool>%s</bool>" % ("true" if value else "false"))


def number(name, value):
    return prop(name, "<number>%d</number>" % value)


def minimum(w, h):
    return prop("minimumSize", "<size><width>%d</width><height>%d</height></size>" % (w, h))


def description(value):
    return prop("accessibleDescription", s(value))


def group(name):
    return '<attribute name="buttonGroup"><string notr="true">%s</string></attribute>' % name


class Widget:
    def __init__(self, cls, name, *props, children=(), zorder=(), attributes=()):
        self.cls, self.name = cls, name
        self.props = [p for p in props if p is not None]
        self.children = list(children)
        self.zorder = list(zorder)
        self.attributes = list(attributes)

    def xml(self, depth=1):
        pad = " " * depth
        out = ['%s<widget class="%s" name="%s">' % (pad, self.cls, self.name)]
        out += [pad + " " + p for p in self.props + self.attributes]
        for child in self.children:
            out.append(child.xml(depth + 1))
        out += ["%s <zorder>%s</zorder>" % (pad, z) for z in self.zorder]
        out.append(pad + "</widget>")
        return "\n".join(out)

    def uses(self, cls):
        return self.cls == cls or any(child.uses(cls) for child in self.children)


class Layout:
    def __init__(self, cls, name, props, items):
        self.cls, self.name, self.props, self.items = cls, name, props, items

    def xml(self, depth=1):
        pad = " " * depth
        out = ['%s<layout class="%s" name="%s">' % (pad, self.cls, self.name)]
        out += [pad + " " + p for p in self.props]
        for item in self.items:
            out.append(pad + " <item>")
            out.append(item.xml(depth + 2))
            out.append(pad + " </item>")
        out.append(pad + "</layout>")
        return "\n".join(out)

    def uses(self, cls):
        return any(item.uses(cls) for item in self.items)


def write_form(name, top, custom_widgets=(), button_groups=()):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">', " <class>%s</class>" % name]
    out.append(top.xml(1))
    custom_widgets = [(cls, header, "QWidget") for cls, header in custom_widgets]
    if top.uses(SCROLL_AREA):
        custom_widgets.append((SCROLL_AREA, SCROLL_AREA_HEADER, "QScrollArea"))
    if custom_widgets:
        out.append(" <customwidgets>")
        for cls, header, base in custom_widgets:
            out.append("  <customwidget>")
            out.append("   <class>%s</class>" % cls)
            out.append("   <extends>%s</extends>" % base)
            out.append("   <header>%s</header>" % header)
            out.append("   <container>1</container>")
            out.append("  </customwidget>")
        out.append(" </customwidgets>")
    out.append(" <resources/>")
    out.append(" <connections/>")
    if button_groups:
        out.append(" <buttongroups>")
        for group_name, exclusive in button_groups:
            if exclusive:
                out.append('  <buttongroup name="%s"/>' % group_name)
            else:
                out.append('  <buttongroup name="%s">' % group_name)
                out.append("   " + boolean("exclusive", False))
                out.append("  </buttongroup>")
        out.append(" </buttongroups>")
    out.append("</ui>")
    write_file(name + ".ui", "\n".join(out) + "\n")


def write_file(file_name, content):
    with open(os.path.join(OUTPUT_FOLDER, file_name), "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


def form_widget(name, w, h, *props, children=(), zorder=()):
    return Widget("QWidget", name, rect(0, 0, w, h), prop("windowTitle", s("Form")), *props,
                  children=children, zorder=zorder)


def scroll_area(name, geometry, contents):
    return Widget(SCROLL_AREA, name, rect(*geometry),
                  prop("verticalScrollBarPolicy", "<enum>Qt::ScrollBarAsNeeded</enum>"),
                  prop("horizontalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOff</enum>"),
                  boolean("widgetResizable", False), children=[contents])


def caption(name, x, y, w, caption_text, shade):
    return Widget("QLabel", name, rect(x, y, w, ROW_HEIGHT), font(14), sheet(shade), text(caption_text),
                  number("indent", 10))


def setting_button(name, x, y, w=100, h=40, groups=()):
    return Widget("QPushButton", name, rect(x, y, w, h), font(11), attributes=[group(g) for g in groups])


def tab_button(name, x, y, caption_text, style, group_name, checked=False):
    props = [rect(x, y, 110, 41), font(13, normal_weight=True), sheet(style), boolean("checkable")]
    if checked:
        props.append(boolean("checked"))
    props.append(text(caption_text))
    return Widget("QPushButton", name, *props, attributes=[group(group_name)])


def big_nav_button(name, y, caption_text, style, group_name):
    return Widget("QPushButton", name, rect(421, y, 380, 88), font(22), sheet(style), text(caption_text),
                  attributes=[group(group_name)])


# ---------------------------------------------------------------------------------- echosounder setup screen

# label, y (its row × ROW_HEIGHT), width, shade, caption, button, button y; then the caption the screen gives
# the row, or None where it keeps the form's. The screen also places each re-captioned row's button 11 pixels
# below the top of its label.
GENERAL_ROWS = [
    ("label_main_0", 0, 300, DARK, "Auto Functions", "es_st_AutoFunctions_OptionsSetup_btn", 11, "Auto Functions"),
    ("label_main_1", 64, 272, LIGHT, "Vessel Image", "es_st_VesselImage_OptionsSetup_btn", 80, "Vessel Image"),
    ("label_main_2", 128, 272, DARK, "Speed of Sound", "es_st_SpeedOfSound_OptionsSetup_btn", 138, "Speed of Sound"),
    ("label_main_3", 192, 272, LIGHT, "User Defined \nSpeed of Sound",
     "es_st_UserDefinedSpeedOfSound_OptionsSetup_btn", 202, "User Defined \nSpeed of Sound"),
    ("label_main_4", 256, 272, DARK, "Depth Units", "es_st_ScalesDepth_OptionsSetup_btn", 266, "Depth Units"),
    ("label_main_5", 320, 272, LIGHT, "Speed units", "es_st_ScalesSpeed_OptionsSetup_btn", 330, "Speed Units"),
    ("label_main_6", 384, 300, DARK, "Power Ch1", "es_st_PowerPercentage_TransducerSetup1_btn", 396, "Power Ch1"),
    ("label_main_7", 448, 291, LIGHT, "Gain Ch1", "es_st_CombinedGain_TransducerSetup1_btn", 460, "Gain Ch1"),
    ("label_main_8", 512, 300, DARK, "Power Ch2", "es_st_PowerPercentage_TransducerSetup2_btn", 524, "Power Ch2"),
    ("label_main_9", 576, 291, LIGHT, "Gain Ch2", "es_st_CombinedGain_TransducerSetup2_btn", 588, "Gain Ch2"),
    ("label_main_19", 640, 272, DARK, "Pinging\nMultiplexed", "es_st_PingingMultiplexed_TestScreenSetup_btn", 652,
     None),
    ("label_main_10", 704, 272, LIGHT, "Save Setup", "es_st_SetupSave_OptionsSetup_btn", 714, "Save Setup"),
    ("label_main_11", 768, 272, DARK, "Restore Setup", "SetupRestore_btn", 778, "Restore Setup"),
    ("label_main_12", 832, 272, LIGHT, "Switch Channels\nBased on Depth",
     "es_st_SwitchChannelBasedOnDepth_OptionsSetup_btn", 843, "Switch Channels\nBased on Depth"),
    ("label_main_13", 896, 300, DARK, "Switch to Deep\nWater at Range",
     "es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn", 907, "Switch to Deep\nWater at Range"),
    ("label_main_14", 960, 272, LIGHT, "Switch to Shallow\nWater at Range",
     "es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn", 971, "Switch to Shallow\nWater at Range"),
    ("label_main_15", 1024, 272, DARK, "Acoustics", "es_st_Acoustics_OptionsSetup_btn", 1034, "Acoustics"),
    ("label_main_16", 1024, 272, DARK, "Transceiver \nHardware Version",
     "es_st_TranscieverHardwareVersion_OptionsSetup_btn_s", 1034, None),
    ("label_main_17", 1088, 272, LIGHT, "Transceiver \nFirmware Version",
     "es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s", 1098, None),
    ("label_main_18", 1152, 272, DARK, "Transceiver \nSerial Number",
     "es_st_TransceiverSerialNumber_OptionsSetup_btn_s", 1162, None),
]

# Each channel's page has two orders of the same rows. The form row is the entry's place in this table: row k of the
# form is the label "label_trans" + channel + "_" + k at y k × ROW_HEIGHT, with its caption and the property's button
# at the button y and x given here. The screen row is the fifth field: the screen moves the property's button beside
# the label of that row and gives the label the caption of the sixth field (ESSetupSetupScreen::initRowLabels), so
# what the operator sees is in screen-row order. The screen rows are 0 to the last form row, each once.
# caption, property, button y, button x, screen row, screen caption
TRANSDUCER_ROWS = [
    ("Position", "Position", 11, 165, 0, "Position"),
    ("Part Number", "PartNumber", 75, 165, 1, "Part Number"),
    ("Draft", "Draft", 139, 165, 2, "Draft"),
    ("Offset", "Offset", 203, 165, 3, "Offset"),
    ("Use in Deep or\nShallow Water", "UseInDeepOrShallowWater", 267, 165, 12, "Use in Deep or\nShallow Water"),
    ("Max Power", "MaxPowerPercentage", 331, 165, 7, "Max Power"),
    ("Max Range", "MaxRange", 396, 164, 8, "Max Range"),
    ("Approved Primary", "ApprovedPrimary", 460, 165, 5, "Approved Primary"),
    ("Sensor Frequency \nLow", "SensorFrequencyLow", 523, 165, 9, "Sensor Frequency \nLow"),
    ("Sensor Frequency \nHigh", "SensorFrequencyHigh", 587, 165, 10, "Sensor Frequency \nHigh"),
    ("Current \nFrequency", "SensorFrequency", 651, 165, 6, "Current \nFrequency"),
    ("Switch To Low \nFreq Below Range", "SwitchToLowFreqBelowRange", 715, 165, 11, "Switch to Low \nFreq Below Range"),
    ("Blanking \nDistance", "BlankingDistanceInCm", 779, 165, 4, "Blanking\nDistance"),
]


def c_string(value):
    return '"%s"' % value.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")


def transducer_screen_rows():
    """TRANSDUCER_ROWS in screen-row order; stops the script, naming the table and the row, when a property or a
    screen row is given twice or a screen row is missing."""
    faults = []
    by_property, by_screen_row = {}, {}
    for form_row, (_c, prop_name, _y, _x, screen_row, _s) in enumerate(TRANSDUCER_ROWS):
        if prop_name in by_property:
            faults.append("property %s is given twice, in form rows %d and %d"
                          % (prop_name, by_property[prop_name], form_row))
        by_property.setdefault(prop_name, form_row)
        if screen_row in by_screen_row:
            faults.append("screen row %d is given twice, to %s (form row %d) and %s (form row %d)"
                          % (screen_row, TRANSDUCER_ROWS[by_screen_row[screen_row]][1], by_screen_row[screen_row],
                             prop_name, form_row))
        by_screen_row.setdefault(screen_row, form_row)
    missing = [row for row in range(len(TRANSDUCER_ROWS)) if row not in by_screen_row]
    if missing:
        faults.append("no row has screen row%s %s (with %d rows, the screen rows are 0 to %d, each once)"
                      % ("s" if len(missing) > 1 else "", ", ".join(str(row) for row in missing), len(TRANSDUCER_ROWS),
                         len(TRANSDUCER_ROWS) - 1))
    if faults:
        sys.exit("%s: TRANSDUCER_ROWS: %s" % (os.path.basename(__file__), "; ".join(faults)))
    return sorted((row, caption_text, prop_name) for _c, prop_name, _y, _x, row, caption_text in TRANSDUCER_ROWS)


def echosounder_setup_rows():
    """The screen's part of the row tables, as the header ESSetupSetupScreen includes."""
    screen_rows = transducer_screen_rows()
    out = ["// Written by make_setup_forms.py from the row tables of the echosounder setup screen, which also give",
           "// ESSetupSetupScreen.ui its rows: change the tables and run the script instead of editing this file.",
           "#ifndef ESSETUPSETUPROWS_H",
           "#define ESSETUPSETUPROWS_H",
           "",
           "namespace EsSetupSetupRows {",
           "",
           "struct GeneralRow",
           "{",
           "    const char* label;",
           "    const char* text;",
           "    const char* button;",
           "};",
           "",
           "// Rows of the general page whose captions the screen sets; the others keep the form's.",
           "const GeneralRow generalRows[] = {"]
    out += ["    {%s, %s, %s}," % (c_string(label), c_string(screen_caption), c_string(button))
            for label, _y, _w, _shade, _c, button, _by, screen_caption in GENERAL_ROWS if screen_caption is not None]
    out += ["};",
            "",
            "struct TransducerRow",
            "{",
            "    const char* text;",
            "    const char* property;",
            "};",
            "",
            "// Row k of each channel's list: \"label_trans\" + channel + \"_\" + k beside the button of the property.",
            "const TransducerRow transducerRows[] = {"]
    out += ["    {%s, %s}," % (c_string(caption_text), c_string(prop_name)) for _r, caption_text, prop_name in screen_rows]
    out += ["};",
            "",
            "} // namespace EsSetupSetupRows",
            "",
            "#endif // ESSETUPSETUPROWS_H"]
    write_file("ESSetupSetupRows.h", "\n".join(out) + "\n")


def echosounder_setup_form():
    transducer_screen_rows()
    rows, order = [], []
    for label, y, width, shade, caption_text, button, button_y, _screen_caption in GENERAL_ROWS:
        button_widget = setting_button(button, 165, button_y)
        if button == "SetupRestore_btn":
            button_widget.props.append(text("_"))
        rows += [caption(label, 0, y, width, caption_text, shade), button_widget]
    # The "Acoustics" row shares its place with the hardware-version row and lies above it.
    for label, *_rest, button, _y, _screen_caption in GENERAL_ROWS:
        if label == "label_main_15":
            continue
        order += [label, button]
        if label == "label_main_16":
            order += ["label_main_15", "es_st_Acoustics_OptionsSetup_btn"]

    def transducer_page(page_name, channel):
        children = []
        for index, (caption_text, prop_name, button_y, button_x, _row, _screen_caption) in enumerate(TRANSDUCER_ROWS):
            children.append(caption("label_trans%d_%d" % (channel, index), 0, ROW_HEIGHT * index, 272, caption_text,
                                    DARK if index % 2 == 0 else LIGHT))
            children.append(setting_button("es_st_%s_TransducerSetup%d_btn" % (prop_name, channel), button_x,
                                           button_y))
        return Widget("QWidget", page_name, children=children)

    page_navigate = Widget("QWidget", "page_navigate", description("ES Setup"), children=[
        big_nav_button("transducer_setup_btn", 88, "TRANSDUCER SETUP", LOWER_NAV_STYLE, "es_st_page_btn_group"),
        big_nav_button("main_setup_btn", 0, "MAIN SETUP", UPPER_NAV_STYLE, "es_st_page_btn_group"),
    ])
    # The rows' boxes hold every row of their table, so that a press reaches each of them; the screen shows the first
    # rows only, by the height it gives the scroll content.
    rows_height = max(y for _label, y, *_rest in GENERAL_ROWS) + ROW_HEIGHT
    transducer_rows_height = len(TRANSDUCER_ROWS) * ROW_HEIGHT
    page_a = Widget("QWidget", "page_a", minimum(800, 440), description("General Setup"), children=[
        scroll_area("scrollArea_2", (510, 0, 291, 384), Widget(
            "QWidget", "scrollAreaWidgetContents_2", rect(0, 0, 271, rows_height), children=[
                Widget("QGroupBox", "grpBox_page_a", rect(0, 0, 291, rows_height), prop("title", s("")),
                       children=rows, zorder=order)])),
        Widget("QPushButton", "reset_btn", rect(590, 390, 141, 51), font(20), sheet(RESET_STYLE), text("Reset")),
        Widget("QLabel", "boat_plan_image_label", rect(50, 24, 411, 171), text(""), boolean("scaledContents")),
        Widget("QLabel", "boat_side_image_label", rect(50, 230, 411, 171), text(""), boolean("scaledContents")),
    ])
    page_b = Widget("QWidget", "page_b", minimum(800, 440), description("Transducer Setup"), children=[
        Widget("TransducerSelectWidget", "holder_widget", rect(0, 0, 800, 480), sheet(PICKER_HOLDER_STYLE)),
        scroll_area("scrollArea_3", (510, 0, 291, 447), Widget(
            "QWidget", "scrollAreaWidgetContents_3", rect(0, 0, 272, transducer_rows_height), children=[
                Widget("QGroupBox", "grpBox_page_b", rect(0, 0, 272, transducer_rows_height), prop("title", s("")),
                       children=[
                    Widget("QStackedWidget", "transducerStack", rect(0, 0, 272, transducer_rows_height),
                           number("currentIndex", 0),
                           children=[transducer_page("pageA", 1), transducer_page("pageB", 2)])])])),
        tab_button("transducer_2_navigation_btn", 132, 390, "Transducer 2", TAB_STYLE,
                   "transducer_navigation_btn_group"),
        tab_button("transducer_1_navigation_btn", 20, 390, "Transducer 1", TAB_STYLE + "\n",
                   "transducer_navigation_btn_group", checked=True),
    ])
    stack = Widget("QStackedWidget", "stacked_es_st_setup", rect(0, 0, 801, 447), number("currentIndex", 1),
                   children=[page_navigate, page_a, page_b])
    write_form("ESSetupSetupScreen", form_widget("ESSetupSetupScreen", 802, 447, children=[stack]),
               custom_widgets=[("TransducerSelectWidget", "setup/TransducerSelectWidget.h")],
               button_groups=[("es_st_page_btn_group", True), ("transducer_navigation_btn_group", True)])


# ------------------------------------------------------------------------------------------ transducer picker

# name, x, y, text, starboard
CONNECTORS = [
    ("Aft_2_btn", 243, 315, "", False),
    ("Fwd_2_btn", 243, 41, "2", False),
    ("Strb_2_btn", 350, 173, "1", True),
    ("Aft_1_btn", 193, 315, "", False),
    ("Port_1_btn", 87, 173, "", False),
    ("Port_2_btn", 140, 173, "", False),
    ("Fwd_1_btn", 193, 41, "", False),
    ("Strb_1_btn", 297, 173, "", True),
    ("Fwd_3_btn", 217, 91, "", False),
    ("Strb_3_btn", 281, 248, "", False),
    ("Port_3_btn", 153, 246, "", False),
    ("Aft_3_btn", 213, 259, "", False),
]


def transducer_picker_form():
    children = []
    for name, x, y, caption_text, starboard in CONNECTORS:
        props = [rect(x, y, 51, 51), font(18)]
        if starboard:
            props.append(sheet(STARBOARD_STYLE))
        if caption_text:
            props.append(text(caption_text))
        props.append(boolean("checkable"))
        if name == "Fwd_1_btn":
            props.append(boolean("default"))
        children.append(Widget("QPushButton", name, *props, attributes=[group("transducerButtons")]))
        if name == "Strb_1_btn":
            children.append(Widget("QLabel", "boat_image_label", rect(30, -1, 431, 421), sheet("border: transparent;"),
                                   text(""), boolean("scaledContents")))
    children.append(Widget("QPushButton", "close_btn", rect(369, -15, 33, 29), font(18), sheet(CLOSE_STYLE)))
    order = ["boat_image_label"] + [c[0] for c in CONNECTORS] + ["close_btn"]
    write_form("TransducerSelectWidget",
               form_widget("TransducerSelectWidget", 800, 450, sheet("background-color: rgb(0, 0, 0);"),
                           children=children, zorder=order),
               button_groups=[("transducerButtons", False)])


# ------------------------------------------------------------------------------------------- simulation strip

def simulation_strip_form():
    label = Widget("QLabel", "lbl_speed", font(10), text("SPEED"), prop("alignment", "<set>Qt::AlignCenter</set>"))
    buttons = [Widget("QPushButton", name, font(10), text(caption_text)) for name, caption_text in [
        ("btn_1x", "SET 1 X"), ("btn_50x", "SET 50 X"), ("btn_speedUp", ">>"), ("btn_slowDown", "<<"),
        ("btn_logOnOff", "LOG ON/OFF")]]
    layout = Layout("QHBoxLayout", "horizontalLayout",
                    [number("spacing", 1)] + [number(side + "Margin", 1) for side in ("left", "top", "right", "bottom")],
                    [label] + buttons)
    top = form_widget("SimulationControlWidget", 457, 30, sheet(STRIP_STYLE))
    top.children.append(layout)
    write_form("SimulationControlWidget", top)


# ---------------------------------------------------------------------------------- runtime-page setup screen

RUNTIME_MEMBERS = """page_a_btn, stacked_es_rt_setup, page_a, scrollArea_2, scrollAreaWidgetContents_A, grpBox_RuntimeScreenSetupA, label_37, label_40, label_41, label_42, ls_st_MarkTypeToShow_RuntimeScreenSetupA_btn, ls_st_DigitalFontSize_RuntimeScreenSetupA_btn, ls_st_DepthValue_RuntimeScreenSetupA_btn, label_43, ls_st_Information5_RuntimeScreenSetupA_btn, label_44, ls_st_Information3_RuntimeScreenSetupA_btn, ls_st_Information_RuntimeScreenSetupA_btn, label_45, ls_st_Information1_RuntimeScreenSetupA_btn, label_46, ls_st_Information4_RuntimeScreenSetupA_btn, label_47, label_48, ls_st_Information2_RuntimeScreenSetupA_btn, ls_st_BottomBar1_RuntimeScreenSetupA_btn, label_49, ls_st_BottomBar3_RuntimeScreenSetupA_btn, label_50, label_51, ls_st_BottomBar2_RuntimeScreenSetupA_btn, ls_st_BottomBars_RuntimeScreenSetupA_btn, label_88, ls_st_PicSpeed_RuntimeScreenSetupA_btn, label_89, ls_st_EchoColour_RuntimeScreenSetupA_btn, label_52, ls_st_ShowMarks_RuntimeScreenSetupA_btn, ls_st_ShowPage_RuntimeScreenSetupA_btn, label_54, page_b, scrollArea_3, scrollAreaWidgetContents_4, grpBox_RuntimeScreenSetupB, label_69, label_73, label_74, ls_st_MarkTypeToShow_RuntimeScreenSetupB_btn, ls_st_DigitalFontSize_RuntimeScreenSetupB_btn, ls_st_DepthValue_RuntimeScreenSetupB_btn, label_75, ls_st_Information5_RuntimeScreenSetupB_btn, label_76, ls_st_Information3_RuntimeScreenSetupB_btn, ls_st_Information_RuntimeScreenSetupB_btn, label_77, ls_st_Information1_RuntimeScreenSetupB_btn, label_78, ls_st_Information4_RuntimeScreenSetupB_btn, label_79, label_80, ls_st_Information2_RuntimeScreenSetupB_btn, ls_st_BottomBar1_RuntimeScreenSetupB_btn, label_81, ls_st_BottomBar3_RuntimeScreenSetupB_btn, label_82, label_83, label_84, ls_st_BottomBar2_RuntimeScreenSetupB_btn, ls_st_BottomBars_RuntimeScreenSetupB_btn, label_86, ls_st_EchoColour_RuntimeScreenSetupB_btn, label_87, ls_st_PicSpeed_RuntimeScreenSetupB_btn, ls_st_ShowMarks_RuntimeScreenSetupB_btn, label_38, label_53, ls_st_ShowPage_RuntimeScreenSetupB_btn, page, scrollArea_4, scrollAreaWidgetContents_5, grpBox_RuntimeScreenSetupC, label_72, label_91, label_92, label_93, ls_st_ShowMarks_RuntimeScreenSetupC_btn, ls_st_EchogramSplit_RuntimeScreenSetupC_btn, ls_st_DigitalFontSize_RuntimeScreenSetupC_btn, ls_st_DepthValue_RuntimeScreenSetupC_btn, label_94, ls_st_Information5_RuntimeScreenSetupC_btn, label_95, ls_st_Information3_RuntimeScreenSetupC_btn, ls_st_Information_RuntimeScreenSetupC_btn, label_96, ls_st_Information1_RuntimeScreenSetupC_btn, label_97, ls_st_Information4_RuntimeScreenSetupC_btn, label_98, label_99, ls_st_Information2_RuntimeScreenSetupC_btn, ls_st_BottomBar1_RuntimeScreenSetupC_btn, label_100, ls_st_BottomBar3_RuntimeScreenSetupC_btn, label_101, label_102, label_103, ls_st_BottomBar2_RuntimeScreenSetupC_btn, ls_st_BottomBars_RuntimeScreenSetupC_btn, label_104, ls_st_ShowPage_RuntimeScreenSetupC_btn, label_105, ls_st_EchoColour_RuntimeScreenSetupC_btn, label_106, ls_st_PicSpeed_RuntimeScreenSetupC_btn, ls_st_MarkTypeToShow_RuntimeScreenSetupC_btn, label_70, page_b_btn, es_rt_holder, page_c_btn, echogram_color_bar, label_weak, label_strength, label_strong, es_rt_st_btn_group, es_runtime_setup_enum_btn_group"""

# caption, property, label on page A, label on page B, in the option-button group
RUNTIME_AB_ROWS = [
    ("Show Page", "ShowPage", "label_54", "label_53", False),
    ("Show Marks", "ShowMarks", "label_52", "label_38", False),
    ("Mark Type\nTo Show", "MarkTypeToShow", "label_37", "label_69", True),
    ("Digital Font \nSize", "DigitalFontSize", "label_40", "label_73", True),
    ("Depth Value", "DepthValue", "label_41", "label_74", True),
    ("Echogram Colour", "EchoColour", "label_89", "label_86", False),
    ("Picture Speed", "PicSpeed", "label_88", "label_87", False),
    ("Info Buttons", "Information", "label_42", "label_78", True),
    ("Information 1", "Information1", "label_46", "label_77", True),
    ("Information 2", "Information2", "label_45", "label_79", True),
    ("Information 3", "Information3", "label_47", "label_80", True),
    ("Information 4", "Information4", "label_48", "label_75", True),
    ("Information 5", "Information5", "label_43", "label_76", True),
    ("Bottom Bars", "BottomBars", "label_44", "label_81", True),
    ("Bottom Bar 1", "BottomBar1", "label_49", "label_83", True),
    ("Bottom Bar 2", "BottomBar2", "label_51", "label_82", True),
    ("Bottom Bar 3", "BottomBar3", "label_50", "label_84", True),
]

# caption, property, label
RUNTIME_C_ROWS = [
    ("Show Page", "ShowPage", "label_104"),
    ("Show Marks", "ShowMarks", "label_72"),
    ("Mark Type\nTo Show", "MarkTypeToShow", "label_70"),
    ("Echogram Split", "EchogramSplit", "label_91"),
    ("Digital Font \nSize", "DigitalFontSize", "label_92"),
    ("Depth Value", "DepthValue", "label_93"),
    ("Echogram Colour", "EchoColour", "label_105"),
    ("Picture Speed", "PicSpeed", "label_106"),
    ("Info Buttons", "Information", "label_97"),
    ("Information 1", "Information1", "label_96"),
    ("Information 2", "Information2", "label_98"),
    ("Information 3", "Information3", "label_99"),
    ("Information 4", "Information4", "label_94"),
    ("Information 5", "Information5", "label_95"),
    ("Bottom Bars", "BottomBars", "label_100"),
    ("Bottom Bar 1", "BottomBar1", "label_102"),
    ("Bottom Bar 2", "BottomBar2", "label_101"),
    ("Bottom Bar 3", "BottomBar3", "label_103"),
]


def runtime_rows(members, setup_object, rows):
    """The rows of one page in the order of the member list, and their stacking: each button above its label."""
    by_name = {}
    order = []
    for r, (caption_text, prop_name, label, enum_group) in enumerate(rows):
        button = "ls_st_%s_%s_btn" % (prop_name, setup_object)
        by_name[label] = caption(label, 0, ROW_HEIGHT * r, 291, caption_text, DARK if r % 2 == 0 else LIGHT)
        button_widget = Widget("QPushButton", button, rect(156, ROW_HEIGHT * r + 10, 112, 40), font(11),
                               attributes=[group("es_runtime_setup_enum_btn_group")] if enum_group else [])
        by_name[button] = button_widget
        order += [label, button]
    return [by_name[m] for m in members if m in by_name], order


def runtime_page(members, index_name, page_name, area, contents, box, setup_object, height, rows, min_size):
    widgets, order = runtime_rows(members, setup_object, rows)
    props = [minimum(800, 440)] if min_size else []
    return Widget("QWidget", page_name, *props, children=[
        scroll_area(area, (510, 0, 291, 447), Widget("QWidget", contents, rect(0, 0, 271, height), children=[
            Widget("QGroupBox", box, rect(0, 0, 291, height), prop("title", s("")), children=widgets,
                   zorder=order)]))])


def runtime_setup_form():
    members = [m.strip() for m in RUNTIME_MEMBERS.split(",")]
    assert len(members) == 127
    ab = lambda page: [(c, p, a if page == "A" else b, g) for c, p, a, b, g in RUNTIME_AB_ROWS]
    c_rows = [(c, p, label, False) for c, p, label in RUNTIME_C_ROWS]
    stack = Widget("QStackedWidget", "stacked_es_rt_setup", rect(0, 0, 801, 447), number("currentIndex", 0), children=[
        runtime_page(members, 0, "page_a", "scrollArea_2", "scrollAreaWidgetContents_A", "grpBox_RuntimeScreenSetupA",
                     "RuntimeScreenSetupA", 1086, ab("A"), True),
        runtime_page(members, 1, "page_b", "scrollArea_3", "scrollAreaWidgetContents_4", "grpBox_RuntimeScreenSetupB",
                     "RuntimeScreenSetupB", 1086, ab("B"), True),
        runtime_page(members, 2, "page", "scrollArea_4", "scrollAreaWidgetContents_5", "grpBox_RuntimeScreenSetupC",
                     "RuntimeScreenSetupC", 1150, c_rows, False),
    ])
    children = [
        tab_button("page_a_btn", 20, 397, "Transducer 1", RUNTIME_TAB_STYLE, "es_rt_st_btn_group", checked=True),
        stack,
        tab_button("page_b_btn", 132, 397, "Transducer 2", RUNTIME_TAB_STYLE, "es_rt_st_btn_group"),
        Widget("QWidget", "es_rt_holder", rect(0, 10, 501, 331), description("Runtime Setup Screen"),
               sheet(PREVIEW_HOLDER_STYLE)),
        tab_button("page_c_btn", 244, 397, "Both", RUNTIME_TAB_STYLE, "es_rt_st_btn_group"),
        Widget("ColorBar", "echogram_color_bar", rect(70, 365, 361, 20)),
        Widget("QLabel", "label_weak", rect(9, 362, 61, 24), font(12), sheet(SCALE_CAPTION_STYLE), text("Weak")),
        Widget("QLabel", "label_strength", rect(190, 340, 140, 24), font(12), sheet(SCALE_CAPTION_STYLE),
               text("Signal Strength")),
        Widget("QLabel", "label_strong", rect(440, 362, 70, 24), font(12), sheet(SCALE_CAPTION_STYLE), text("Strong")),
    ]
    order = ["stacked_es_rt_setup", "page_b_btn", "page_a_btn", "es_rt_holder", "page_c_btn", "echogram_color_bar",
             "label_weak", "label_strength", "label_strong"]
    write_form("ESRuntimeSetupScreen", form_widget("ESRuntimeSetupScreen", 800, 447, children=children, zorder=order),
               custom_widgets=[("ColorBar", "widgets/ColorBar.h")],
               button_groups=[("es_rt_st_btn_group", True), ("es_runtime_setup_enum_btn_group", True)])


# --------------------------------------------------------------------------------------- logging setup screen

# caption, label, shade, property
HISTORY_ROWS = [
    ("Log To", "label_72", DARK, "LogToDevice"),
    ("History \nLogging", "label_53", LIGHT, "LongTermLogging"),
    ("Echogram PDF \nLogging", "label_50", DARK, "EchogramPdfLogging"),
    ("Marks PDF \nLogging", "label_69", LIGHT, "MarksPdfLogging"),
    ("Logging Mode\n(History, PDF)", "label_70", DARK, "Mode"),
    ("Raw Data\nLogging", "label_71", LIGHT, "RawDataLogging"),
]
HISTORY_ORDER = ["es_st_LogToDevice_HistorySetup_btn", "es_st_RawDataLogging_HistorySetup_btn",
                 "es_st_Mode_HistorySetup_btn", "es_st_MarksPdfLogging_HistorySetup_btn", "label_53", "label_69",
                 "es_st_EchogramPdfLogging_HistorySetup_btn", "label_71", "es_st_LongTermLogging_HistorySetup_btn",
                 "label_72", "label_70", "label_50"]

# sub-page, settings object, scroll area, contents, group box, area height, box height, minimum size,
# creation order, rows (caption, label, property)
COMMS_PAGES = [
    ("page_input", "InputLoggingSetup", "scrollArea_5", "scrollAreaWidgetContents_5", "grpBox_es_page_3", 258, 256,
     True,
     ["label1_9", "es_st_NmeaUdp_InputLoggingSetup_btn", "label_40", "es_st_Nmea3_InputLoggingSetup_btn", "label1_15",
      "es_st_Nmea1_InputLoggingSetup_btn", "label1_17", "es_st_Nmea2_InputLoggingSetup_btn"],
     [("NMEA 1 Input", "label1_15", "Nmea1"), ("NMEA 2 Input", "label1_17", "Nmea2"),
      ("NMEA 3 Input", "label_40", "Nmea3"), ("NMEA UDP\nInput", "label1_9", "NmeaUdp")]),
    ("page_output", "OutputLoggingSetup", "scrollArea_7", "scrollAreaWidgetContents_7", "grpBox_es_page_5", 258, 256,
     False,
     ["label1_10", "es_st_NmeaUdp_OutputLoggingSetup_btn", "label_42", "es_st_Nmea3_OutputLoggingSetup_btn",
      "label1_16", "es_st_Nmea1_OutputLoggingSetup_btn", "label1_21", "es_st_Nmea2_OutputLoggingSetup_btn"],
     [("NMEA 1 Output", "label1_16", "Nmea1"), ("NMEA 2 Output", "label1_21", "Nmea2"),
      ("NMEA 3 Output", "label_42", "Nmea3"), ("NMEA UDP\nOutput", "label1_10", "NmeaUdp")]),
    ("page_error", "ErrorLoggingSetup", "scrollArea_6", "scrollAreaWidgetContents_6", "grpBox_es_page_4", 386, 384,
     False,
     ["es_st_Nmea1_ErrorLoggingSetup_btn", "es_st_UdpNmeaDatagram_ErrorLoggingSetup_btn",
      "es_st_NmeaUdp_ErrorLoggingSetup_btn", "es_st_Nmea2_ErrorLoggingSetup_btn", "label1_18", "label1_19", "label_38",
      "label_34", "label_41", "label1_20", "es_st_UdpBinaryDatagram_ErrorLoggingSetup_btn",
      "es_st_Nmea3_ErrorLoggingSetup_btn"],
     [("NMEA 1 Input\nErrors", "label_34", "Nmea1"), ("NMEA 2 Input\nErrors", "label1_19", "Nmea2"),
      ("NMEA 3 Input\nErrors", "label_38", "Nmea3"), ("NMEA UDP Input\nErrors", "label1_18", "NmeaUdp"),
      ("UDP NMEA\nDatagram Errors", "label_41", "UdpNmeaDatagram"),
      ("UDP Binary\nDatagram Errors", "label1_20", "UdpBinaryDatagram")]),
]


def logging_rows(setup_object, rows, button_offset, creation, shade_of):
    by_name, order = {}, []
    for r, (caption_text, label, prop_name) in enumerate(rows):
        button = "es_st_%s_%s_btn" % (prop_name, setup_object)
        by_name[label] = caption(label, 0, ROW_HEIGHT * r, 291, caption_text, shade_of(r))
        by_name[button] = setting_button(button, 165, ROW_HEIGHT * r + button_offset)
        order += [label, button]
    assert sorted(creation) == sorted(by_name)
    return [by_name[name] for name in creation], order


def logging_setup_form():
    history_rows = [(c, label, p) for c, label, _shade, p in HISTORY_ROWS]
    shades = {label: shade for _c, label, shade, _p in HISTORY_ROWS}
    widgets, order = logging_rows("HistorySetup", history_rows, 11, HISTORY_ORDER,
                                  lambda r: shades[history_rows[r][1]])
    page_history = Widget("QWidget", "page_history", minimum(800, 440), description("History Logging"), children=[
        scroll_area("scrollArea_2", (510, 0, 291, 386), Widget(
            "QWidget", "scrollAreaWidgetContents_2", rect(0, 0, 291, 384), children=[
                Widget("QGroupBox", "grpBox_page_a", rect(0, 0, 291, 384), prop("title", s("")), children=widgets,
                       zorder=order)]))])

    sub_pages = []
    for page, setup_object, area, contents, box, area_h, box_h, min_size, creation, rows in COMMS_PAGES:
        widgets, order = logging_rows(setup_object, rows, 12, creation,
                                      lambda r: LIGHT if r % 2 == 0 else DARK)
        props = [minimum(800, 440)] if min_size else []
        sub_pages.append(Widget("QWidget", page, *props, children=[
            scroll_area(area, (510, 64, 291, area_h), Widget("QWidget", contents, rect(0, 0, 291, box_h), children=[
                Widget("QGroupBox", box, rect(0, 0, 291, box_h), prop("title", s("")), children=widgets,
                       zorder=order)]))]))

    comms_group = "comms_nav_btn_group"
    page_communications = Widget(
        "QWidget", "page_communications", minimum(800, 440), description("Communications Logging"), children=[
            tab_button("output_nav_btn", 132, 390, "Output", TAB_STYLE, comms_group),
            tab_button("input_nav_btn", 20, 390, "Input", TAB_STYLE, comms_group, checked=True),
            Widget("QStackedWidget", "comms_stacked_widget", rect(0, 0, 800, 447), number("currentIndex", 0),
                   children=sub_pages),
            tab_button("error_nav_btn", 244, 390, "Input Error", TAB_STYLE, comms_group),
            setting_button("es_st_LogToDevice_CommonLoggingSetup_btn", 674, 11),
            Widget("QLabel", "label_44", rect(509, 0, 291, 64), font(14), sheet(LOG_TO_STYLE), text("Log To"),
                   number("indent", 10)),
        ],
        zorder=["comms_stacked_widget", "output_nav_btn", "input_nav_btn", "error_nav_btn", "label_44",
                "es_st_LogToDevice_CommonLoggingSetup_btn"])

    nav_group = "logging_stp_btn_group"
    page_navigate = Widget("QWidget", "page_navigate", description("Logging Setup"), children=[
        big_nav_button("communications_setup_btn", 88, "COMMUNICATIONS", LOWER_NAV_STYLE, nav_group),
        big_nav_button("history_setup_btn", 0, "HISTORY", UPPER_NAV_STYLE, nav_group),
    ])
    stack = Widget("QStackedWidget", "stacked_es_logging_setup", rect(0, 0, 801, 447), number("currentIndex", 2),
                   children=[page_navigate, page_history, page_communications])
    write_form("ESLoggingSetupScreen", form_widget("ESLoggingSetupScreen", 800, 447, children=[stack]),
               button_groups=[(nav_group, True), (comms_group, True)])


if __name__ == "__main__":
    output_folder_from_arguments()
    echosounder_setup_form()
    echosounder_setup_rows()
    transducer_picker_form()
    simulation_strip_form()
    runtime_setup_form()
    logging_setup_form()
