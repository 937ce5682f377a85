/*
 * Destroys an animation's frame records and then its sheet record, in that order.
 */
#include "QMALengine/Animation.h"

namespace QM {

Animation::~Animation()
{
    frames.clear();
    sheet.reset();
}

} // namespace QM
