#include "core/ReceivedInputScope.h"

namespace {
thread_local int openScopes = 0;
}

ReceivedInputScope::ReceivedInputScope()
{
    ++openScopes;
}

ReceivedInputScope::~ReceivedInputScope()
{
    --openScopes;
}

bool ReceivedInputScope::isActive()
{
    return openScopes > 0;
}
