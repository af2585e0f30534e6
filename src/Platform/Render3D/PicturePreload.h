#pragma once

namespace Platform {

class GameObject;
class PictureCache;

// Reads every picture that the objects under `root` may draw, inactive ones included (UI images'
// sprites and 3D items' pictures), into the cache now, so that a view first shown in the middle
// of play does not read and decode its picture from disk on that frame. A picture that cannot be
// loaded is left for its own drawing to report. Returns how many pictures were asked for.
int PreloadPictures(PictureCache& pictures, const GameObject& root);

}  // namespace Platform
