/*
 * Defines the shared scale factors, each 1.0 until a setter changes it.
 */
#include "widgets/RuntimeWidget.h"

double RuntimeWidget::scaleFactorX = 1.0;
double RuntimeWidget::scaleFactorY = 1.0;
double RuntimeWidget::scaleFactor = 1.0;
