#include "comms/CommunicationInformationTable.h"

CommunicationInformationTable::CommunicationInformationTable(QWidget* parent)
    : QWidget(parent)
    , channel_names({"NMEA 1", "NMEA 2", "NMEA 3", "UDP", "CU NMEA 1", "CU NMEA 2", "CU NMEA 3"})
{
}
