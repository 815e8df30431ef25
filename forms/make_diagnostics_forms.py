#!/usr/bin/env python3
"""Writes the Designer forms of the diagnostics screen and of the environmental test page.

The diagnostics screen holds about three hundred widgets in long regular rows (five frequency pages alone hold
fifty-five setting buttons), so the forms are written from the row tables below. The committed .ui files are what
the build reads; run this script from any folder after changing a table and commit its output:
    python3 forms/make_diagnostics_forms.py
"""

import itertools

from make_setup_forms import (DARK, LIGHT, RUNTIME_TAB_STYLE, Widget, boolean, caption, font, form_widget, group,
                              minimum, number, output_folder_from_arguments, prop, rect, s, scroll_area, sheet, text,
                              write_form)

HEADER_STYLE = "QLabel{\nbackground-color:rgb(109, 109, 109);\n}\n"
# The pinging rows carry the light colour without the closing semicolon.
PINGING_LIGHT = LIGHT.rstrip(";")
NAV_GROUP = "es_test_navigation_btn_group"

# Buttons that show values the operator cannot change here.
DISABLED_IN_FORM = {"RestartTransceiver", "TransceiverRebootCounter", "HoursSinceCounterReset",
                    "HoursSinceTransceiverReboot"}

_label_numbers = itertools.count(1)


def label_name():
    return "label_%d" % next(_label_numbers)


def button(name, x, y, caption_text="-", enabled=True):
    props = [rect(x, y, 100, 40), font(11)]
    if not enabled:
        props.append(boolean("enabled", False))
    props.append(text(caption_text))
    return Widget("QPushButton", name, *props)


def setting_name(prop_name, group_word):
    return "es_st_%s_%s_btn" % (prop_name, group_word)


def rows(entries, first_shade, x=0, y=0, width=291, light=LIGHT):
    """Caption and button per entry, one row every 64 units; the button lies above its caption.

    An entry is (caption, setting property, group word) or (caption, button name, None, button text)."""
    shades = [first_shade, LIGHT if first_shade == DARK else DARK]
    widgets = []
    for index, entry in enumerate(entries):
        top = y + 64 * index
        shade = shades[index % 2]
        widgets.append(caption(label_name(), x, top, width, entry[0], light if shade == LIGHT else shade))
        if entry[2] is None:
            widgets.append(button(entry[1], x + 165, top + 11, entry[3]))
        else:
            widgets.append(button(setting_name(entry[1], entry[2]), x + 165, top + 11,
                                  enabled=entry[1] not in DISABLED_IN_FORM))
    return widgets


def header(x, y, caption_text):
    return Widget("QLabel", label_name(), rect(x, y, 290, 31), font(14), sheet(HEADER_STYLE), text(caption_text),
                  prop("alignment", "<set>Qt::AlignCenter</set>"), number("indent", 10))


def group_box(name, height, children, width=291):
    return Widget("QGroupBox", name, rect(0, 0, width, height), prop("title", s("")), children=children)


def contents(name, width, height, box):
    return Widget("QWidget", name, rect(0, 0, width, height), children=[box])


def bar_button(name, x, caption_text, checkable=True, checked=False):
    props = [rect(x, 388, 120, 50), font(13, normal_weight=True), sheet(RUNTIME_TAB_STYLE)]
    if checkable:
        props.append(boolean("checkable"))
    if checked:
        props.append(boolean("checked"))
    props.append(text(caption_text))
    return Widget("QPushButton", name, *props, attributes=[group(NAV_GROUP)] if checkable else [])


# ------------------------------------------------------------------------------------------ the row tables

SIMULATION_ROWS = [
    ("Simulate Depth", "SimulateDepth", "DiagnosticsSetup"),
    ("Depth", "Depth", "DiagnosticsSetup"),
    ("Test Alarm", "TestAlarm", "DiagnosticsSetup"),
    ("Noise Self Test\n(Run in Shallow)", "btn_NoiseSelfTest", None, "Start"),
    ("SNR Calibration\n(Run in Shallow)", "btn_SnrCalib", None, "Start"),
    ("Show Noise and\nCalib Results", "btn_ShowResults", None, "Show Results"),
]

TRANSCEIVER_ROWS = [
    ("Restart \nTransceiver", "RestartTransceiver", "TestScreenSetup"),
    ("Transceiver \nReboot Counter", "TransceiverRebootCounter", "TestScreenSetup"),
    ("Reset Counter", "ResetCounter", "TestScreenSetup"),
    ("Hours Since \nCounter Reset", "HoursSinceCounterReset", "TestScreenSetup"),
    ("Hours Since \nTransceiver Reboot", "HoursSinceTransceiverReboot", "TestScreenSetup"),
]

# Caption stem and setting; each gives a channel 1 and a channel 2 row.
SENSOR_PAIRS = [
    ("Output Power", "SensorOutputPower"),
    ("Number Of \nSamples", "SensorSampleNumber"),
    ("Sampling \nResolution", "SensorSamplingResolution"),
    ("Starting \nPosition", "SensorStartingPosition"),
    ("Ultrasonic \nSpeed", "SensorUltrasonicSpeed"),
    ("Pulse Width", "SensorPulseWidth"),
    ("Capacitor", "OutputImpMatchCapacitor"),
]
SENSOR_ROWS = [("Measure From", "SensorChannelNumber", "TestScreenSetup")] + [
    ("%s Ch%d" % (stem, channel), setting, "TransducerSetup%d" % channel)
    for stem, setting in SENSOR_PAIRS for channel in (1, 2)]

PINGING_ROWS = [(c, p, "TestScreenSetup") for c, p in [
    ("Ping sequence", "PingingSequence"),
    ("Ch1 pinging", "Ch1PingingOn"),
    ("Ch2 pinging", "Ch2PingingOn"),
    ("Ch1 Single ping", "Ch1SinglePing"),
    ("Ch2 single ping", "Ch2SinglePing"),
    ("Pinging frequency", "PingingFrequency"),
    ("Ping delay", "PingDelay"),
    ("Mute Sensor", "SensorMute"),
]]

GAIN_ROWS = [(c, p, "GainSetup") for c, p in [
    ("Signal Max \nLower Limit", "SignalMaxLowerLimitPercentage"),
    ("Signal Max \nUpper Limit", "SignalMaxUpperLimitPercentage"),
    ("Signal Based \nAuto Gain", "SignalBasedAutoGain"),
    ("Max Gain At\nLess Than 50m", "MaxGainAtLessThan50m"),
    ("Max Gain At 50m", "MaxGainAt50m"),
]]

FREQUENCY_ROWS = [
    ("Depth 1", "Depth1"),
    ("Depth 2", "Depth2"),
    ("Pulse Width 1", "PulseWidth1"),
    ("Pulse Width 2", "PulseWidth2"),
    ("Power At \nRange <20m", "PowerAtLessThan20m"),
    ("Power At \nRange 20m", "PowerAt20m"),
    ("Power At \nRange 50m", "PowerAt50m"),
    ("Power At \nRange >50m", "PowerAtMoreThan50m"),
    ("Depth \nResolution", "DepthResolution"),
    ("Pulse Width \nResolution", "PulseWidthResolution"),
    ("Pulse Width At\nRange < 20m", "PulseWidthAtLessThan20m"),
]
FREQUENCY_PAGES = [("pageA", "Freq200k210kSetup"), ("pageB", "Freq50kSetup"), ("pageC", "Freq100kSetup"),
                   ("pageD", "Freq30k33k38kSetup"), ("pageE", "Freq24kSetup")]

BOTTOM_ROWS = [(c, p, "DiagnosticsSetup") for c, p in [
    ("Use Shallowest\nEcho As Bottom", "BottomDetectionAmplifyShallowestIndex"),
    ("Refine Mtd 1\nand 2 in Shallow", "BottomDetectionRefineInShallow"),
    ("Max Start Index \nAt Low Range", "BottomDetectionMaxStartingIndexAtLowRange"),
    ("Window Width", "BottomDetectionWindowWidth"),
    ("Use Blanking (>0)\nAs Starting Index", "BottomDetectionBlankingAsStartIndex"),
    ("Kalman Filter", "BottomDetectionKalmanFilter"),
    ("Refine Result \nMethod 1", "BottomDetectionRefineResult"),
    ("Refine Result \nMethod 2", "BottomDetectionRefineResult2"),
    ("Refinement \nSensitivity Mtd 2", "BottomDetectionRefinementSensitivity"),
    ("Alternative \nFiltering", "BottomDetectionAlternativeFilter"),
    ("Interference \nReduction", "BottomDetectionInterferenceReduction"),
    ("About To Lose\nBtm Cntr Limit", "BottomDetectionAboutToLoseBottomLimit"),
    ("Lost Bottom\nCounter Limit", "BottomDetectionLostBottomLimit"),
    ("Min Number Of\nNon-zero Windows", "BottomDetectionMinNumberOfNonZeroWindows"),
    ("Starting Index\nSNR Correction", "BottomDetectionStartIndexSnrCorrection"),
    ("Max Depth \n(for testing)", "BottomDetectionMaxDepthTest"),
    ("SNR Power-based \nCorrection", "BottomDetectionSnrPowCorrection"),
    ("SNR Bottom \nCorrection", "BottomDetectionSnrBottomCorrection"),
    ("Refine Using\nRaw Data", "BottomDetectionRefineUsingRawData"),
]]

SCOPE_ROWS = [(c, p, "ScopeSetup") for c, p in [
    ("Signal Max \nGood (Above)", "SignalMaxGood"),
    ("Noise Level \nGood (Below)", "NoiseLevelGood"),
    ("SNR \nGood Diff", "SnrGoodDiff"),
    ("Signal Max \nDecent (Above)", "SignalMaxDecent"),
    ("Noise Level \nDecent (Below)", "NoiseLevelDecent"),
    ("SNR \nDecent Diff", "SnrDecentDiff"),
]]

NOISE_ROWS = [(c, p, "DiagnosticsSetup") for c, p in [
    ("Use Self-Test\nResults", "UseSelfTestResults"),
    ("Noise Detection\nMethod", "NoiseDetectionMethod"),
    ("Window Width\nin Min/Max Mtd", "NoiseDetectionMinOfMaxWindow"),
    ("Remove Noise\nFor Display", "NoiseDetectionDisplayNoiseRemoval"),
    ("Number of\nIntensity Levels", "NoiseDetectionNumberOfLevels"),
    ("Max Noise \nValue", "NoiseDetectionMaxNoiseLevel"),
    ("Group Width", "NoiseDetectionGroupWidth"),
    ("Min Percentage\nof Groups", "NoiseDetectionMinPercentageOfGroups"),
    ("Basic Multiplying \nFactor", "NoiseDetectionMultiplyingFactor"),
    ("Cut Out\nBegining", "NoiseDetectionCutOutBegining"),
]]

ENVIRONMENTAL_ROWS = [
    ("scope_range_lbl", "Depth upper limit", 0, "TestDepthLimitH"),
    ("label_2", "Depth lower limit", 64, "TestDepthLimitL"),
    ("scope_range_lbl_2", "LED validity indc.", 128, "LedDepthIndication"),
    ("label_3", "*Load test settings", 192, "LoadTestSettings"),
    ("scope_range_lbl_4", "NMEA1 mirror", 255, "Nmea1MirrorToOutput"),
    ("label_4", "NMEA2 mirror", 319, "Nmea2MirrorToOutput"),
    ("scope_range_lbl_3", "NMEA3 mirror", 383, "Nmea3MirrorToOutput"),
]


# --------------------------------------------------------------------------------------------- the pages

def simulation_page():
    return Widget("QWidget", "page", minimum(800, 440), children=[
        Widget("InformationWidget", "info_widget", rect(10, 10, 490, 281)),
        Widget("InformationWidget", "info_widget_2", rect(10, 290, 490, 91)),
        Widget("QGroupBox", "grpBox_es_diagnostics_setup", rect(509, 0, 291, 384), prop("title", s("")),
               children=rows(SIMULATION_ROWS, LIGHT)),
    ])


def sensor_page():
    area = scroll_area("scrollArea_2", (510, 0, 291, 384), contents(
        "scrollAreaWidgetContents_2", 271, 960, group_box("grpBox_es_page", 960, rows(SENSOR_ROWS, LIGHT))))
    return Widget("QWidget", "page_2", minimum(800, 440), children=rows(TRANSCEIVER_ROWS, LIGHT, y=-2) + [area])


def pinging_page():
    box = group_box("grpBox_es_page_2", 1088, rows(PINGING_ROWS, LIGHT, light=PINGING_LIGHT))
    area = scroll_area("scrollArea_3", (510, 0, 291, 384), contents("scrollAreaWidgetContents_3", 271, 512, box))
    return Widget("QWidget", "page_4", children=[area])


def auto_functions_page():
    gain = scroll_area("scrollArea_7", (0, 31, 291, 256), contents(
        "scrollAreaWidgetContents_7", 271, 320, group_box("grpBox_es_page_5", 320, rows(GAIN_ROWS, LIGHT))))
    frequency_pages = [Widget("QWidget", page, children=rows([(c, p, group_word) for c, p in FREQUENCY_ROWS],
                                                             DARK, width=300))
                       for page, group_word in FREQUENCY_PAGES]
    stack = Widget("QStackedWidget", "transducerStack", rect(0, 65, 272, 704), children=frequency_pages)
    selector = rows([("Transducer\nFrequency", "es_st_TransducerPartNumber_btn", None, "200 kHz")], LIGHT)
    frequency = scroll_area("scrollArea_4", (510, 0, 291, 384), contents(
        "scrollAreaWidgetContents_4", 271, 768, group_box("grpBox_page_b", 768, selector + [stack])))
    frequency.props[2] = prop("horizontalScrollBarPolicy", "<enum>Qt::ScrollBarAsNeeded</enum>")
    return Widget("QWidget", "page_5", children=[
        header(1, 0, "Gain Auto Function"), gain,
        header(1, 291, "Pulse Width Auto Function"),
        *rows([("Pulse Width \nAuto Function", "PulseWidthAutoFunction", "OptionsSetup")], LIGHT, y=322),
        frequency,
    ])


def advanced_page():
    bottom = rows(BOTTOM_ROWS, DARK, x=1) + [header(1, 1220, "Scope Color Coding")] + rows(SCOPE_ROWS, LIGHT,
                                                                                           x=1, y=1251)
    bottom_area = scroll_area("scrollArea_5", (-1, 31, 291, 256), contents(
        "scrollAreaWidgetContents_5", 271, 1635, group_box("grpBox_es_page_3", 1635, bottom)))
    noise_area = scroll_area("scrollArea_6", (510, 31, 291, 256), contents(
        "scrollAreaWidgetContents_6", 271, 640, group_box("grpBox_es_page_4", 640, rows(NOISE_ROWS, LIGHT))))
    return Widget("QWidget", "page_advanced", children=[
        header(0, 0, "Bottom Detection"), bottom_area,
        header(0, 291, "DPT Max"),
        *rows([("DPT Max", "DptMax", "DiagnosticsSetup")], LIGHT, y=322, width=290),
        header(510, 0, "Noise Detection"), noise_area,
        header(510, 291, "Logging to Disk"),
        caption(label_name(), 510, 322, 291, "Logging to Disk", LIGHT),
        button(setting_name("LoggingToDisk", "TestScreenSetup") + "_2", 680, 334),
    ])


def diagnostics_form():
    stack = Widget("QStackedWidget", "stackedWidget", rect(0, 0, 800, 440), number("currentIndex", 4), children=[
        simulation_page(), sensor_page(), pinging_page(), auto_functions_page(), advanced_page()])
    children = [
        bar_button("page_sensor_btn", 261, "Sensor setup"),
        bar_button("page_pinging_btn", 386, "Pinging Setup"),
        bar_button("page_auto_functions_btn", 510, "Auto Functions\nSetup"),
        bar_button("page_scope_btn", 136, "Echo Scope", checkable=False),
        Widget("QLabel", "status_label", rect(0, 0, 510, 388), text("TextLabel")),
        stack,
        bar_button("page_simulation_btn", 11, "Simulation\nSetup", checked=True),
        bar_button("page_advanced_btn", 634, "Advanced\nSetup"),
        Widget("TestResultsWidget", "test_result_widget", rect(0, 0, 800, 448)),
    ]
    zorder = ["test_result_widget", "status_label", "stackedWidget", "page_auto_functions_btn", "page_pinging_btn",
              "page_scope_btn", "page_sensor_btn", "page_simulation_btn", "page_advanced_btn"]
    write_form("ESDiagnosticsSetupScreen",
               form_widget("ESDiagnosticsSetupScreen", 800, 448, children=children, zorder=zorder),
               custom_widgets=[("InformationWidget", "widgets/InformationWidget.h"),
                               ("TestResultsWidget", "diagnostics/TestResultsWidget.h")],
               button_groups=[(NAV_GROUP, True)])


def environmental_form():
    widgets = []
    for index, (label, caption_text, y, setting) in enumerate(ENVIRONMENTAL_ROWS):
        widgets.append(Widget("QLabel", label, rect(509, y, 291, 64), font(14),
                              sheet(DARK if index % 2 == 0 else LIGHT), text(caption_text), number("indent", 10)))
        widgets.append(button(setting_name(setting, "TestScreenSetup"), 674, y + 11))
    page = Widget("QWidget", "page", minimum(800, 440), children=widgets)
    stack = Widget("QStackedWidget", "stackedWidget", rect(2, 2, 800, 440), sheet(""), number("currentIndex", 0),
                   children=[page])
    status = Widget("QLabel", "status_label", rect(2, 2, 510, 388), text("TextLabel"))
    write_form("EviromentalTestScreen",
               form_widget("EviromentalTestScreen", 800, 447, sheet(""), children=[stack, status]))


if __name__ == "__main__":
    output_folder_from_arguments()
    diagnostics_form()
    environmental_form()
