/*
 * A function-local static gives one shared, changeable picture, made at first call.
 */
#include "viewer/SelectedSource.h"

Picture &selectedSource()
{
    static Picture source;
    return source;
}
