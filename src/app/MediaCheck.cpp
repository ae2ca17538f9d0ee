/*
 * Checks one media file by probing or decoding it, and returns the reason it fails, or an empty
 * string.
 */
#include "app/MediaCheck.h"

#include "platform/audio/SoundFileInfo.h"
#include "platform/core/BoundedFile.h"
#include "platform/render/Image.h"

namespace hunt {

std::string MediaCheck::loads(FieldFile kind, const std::string& path) {
    if (kind == FieldFile::Sound) {
        const SoundFileInfo info = SoundFileInfo::probe(path);
        // The probe's own problem text doubles as the result, being empty when nothing is wrong.
        return info.opens ? info.problem : "cannot be read";
    }
    if (kind == FieldFile::Model) return "";  // loaded by the model's own content check
    std::string bytes, why;
    if (!BoundedFile::read(path, Image::kMaxFileBytes, bytes, why)) return "it " + why;
    Image image;
    if (!Image::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, why)) return why;
    return "";
}

}  // namespace hunt
