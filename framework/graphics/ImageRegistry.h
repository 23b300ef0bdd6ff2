#pragma once
#include <mutex>
#include <set>

namespace Zest {

class MemoryImage;

// Every image with pixels joins the current registry while it lives, so that
// the display can restore them all and the debug dump can count them. The
// display lock guards the set and whatever the display shares with the
// loading thread (presenting, the screen image).
class ImageRegistry {
public:
    std::recursive_mutex displayLock;
    // Read under displayLock.
    std::set<MemoryImage*> memoryImages;

    void AddMemoryImage(MemoryImage* image);
    void RemoveMemoryImage(MemoryImage* image);
};

// The registry new images join (the running application's); null: none.
ImageRegistry* GetImageRegistry();
void SetImageRegistry(ImageRegistry* registry);

}  // namespace Zest
