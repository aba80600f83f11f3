/*
 * Defines the point interface's virtual destructor outside the header.
 */
#include "core/graph/ZVGraphViewPoint.h"

ZVGraphViewPoint::~ZVGraphViewPoint() = default;
