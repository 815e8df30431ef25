// Written by make_setup_forms.py from the row tables of the echosounder setup screen, which also give
// ESSetupSetupScreen.ui its rows: change the tables and run the script instead of editing this file.
#ifndef ESSETUPSETUPROWS_H
#define ESSETUPSETUPROWS_H

namespace EsSetupSetupRows {

struct GeneralRow
{
    const char* label;
    const char* text;
    const char* button;
};

// Rows of the general page whose captions the screen sets; the others keep the form's.
const GeneralRow generalRows[] = {
    {"label_main_0", "Auto Functions", "es_st_AutoFunctions_OptionsSetup_btn"},
    {"label_main_1", "Vessel Image", "es_st_VesselImage_OptionsSetup_btn"},
    {"label_main_2", "Speed of Sound", "es_st_SpeedOfSound_OptionsSetup_btn"},
    {"label_main_3", "User Defined \nSpeed of Sound", "es_st_UserDefinedSpeedOfSound_OptionsSetup_btn"},
    {"label_main_4", "Depth Units", "es_st_ScalesDepth_OptionsSetup_btn"},
    {"label_main_5", "Speed Units", "es_st_ScalesSpeed_OptionsSetup_btn"},
    {"label_main_6", "Power Ch1", "es_st_PowerPercentage_TransducerSetup1_btn"},
    {"label_main_7", "Gain Ch1", "es_st_CombinedGain_TransducerSetup1_btn"},
    {"label_main_8", "Power Ch2", "es_st_PowerPercentage_TransducerSetup2_btn"},
    {"label_main_9", "Gain Ch2", "es_st_CombinedGain_TransducerSetup2_btn"},
    {"label_main_10", "Save Setup", "es_st_SetupSave_OptionsSetup_btn"},
    {"label_main_11", "Restore Setup", "SetupRestore_btn"},
    {"label_main_12", "Switch Channels\nBased on Depth", "es_st_SwitchChannelBasedOnDepth_OptionsSetup_btn"},
    {"label_main_13", "Switch to Deep\nWater at Range", "es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn"},
    {"label_main_14", "Switch to Shallow\nWater at Range", "es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn"},
    {"label_main_15", "Acoustics", "es_st_Acoustics_OptionsSetup_btn"},
};

struct TransducerRow
{
    const char* text;
    const char* property;
};

// Row k of each channel's list: "label_trans" + channel + "_" + k beside the button of the property.
const TransducerRow transducerRows[] = {
    {"Position", "Position"},
    {"Part Number", "PartNumber"},
    {"Draft", "Draft"},
    {"Offset", "Offset"},
    {"Blanking\nDistance", "BlankingDistanceInCm"},
    {"Approved Primary", "ApprovedPrimary"},
    {"Current \nFrequency", "SensorFrequency"},
    {"Max Power", "MaxPowerPercentage"},
    {"Max Range", "MaxRange"},
    {"Sensor Frequency \nLow", "SensorFrequencyLow"},
    {"Sensor Frequency \nHigh", "SensorFrequencyHigh"},
    {"Switch to Low \nFreq Below Range", "SwitchToLowFreqBelowRange"},
    {"Use in Deep or\nShallow Water", "UseInDeepOrShallowWater"},
};

} // namespace EsSetupSetupRows

#endif // ESSETUPSETUPROWS_H
