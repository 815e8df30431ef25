#include "echogram/MultipleES_TransducersBuffer.h"

MultipleES_TransducersBuffer::MultipleES_TransducersBuffer(QObject* parent)
    : QObject(parent)
{
}

MultipleES_TransducersBuffer::~MultipleES_TransducersBuffer() = default;
