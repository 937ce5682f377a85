/*
 * Frees a song's Allegro sample and its instance, whichever exist.
 */
#include "QMALengine/Song.h"

namespace QM {

Song::~Song()
{
    if (sample)
        al_destroy_sample(sample);
    if (instance)
        al_destroy_sample_instance(instance);
}

} // namespace QM
