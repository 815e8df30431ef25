#include "widgets/KeyEventInfo.h"

namespace {
// Queued connections and QSignalSpy need the type under the name the signatures use.
[[maybe_unused]] const int keyEventInfoTypeId = qRegisterMetaType<KeyEventInfo>("KeyEventInfo");
}
