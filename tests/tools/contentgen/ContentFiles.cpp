/*
 * Turns names relative to the data folder into full paths, and reads or decodes what is there. The
 * decoder type is picked by file suffix, and failure comes back as an empty vector or false rather
 * than as an exception.
 */
#include "tests/tools/contentgen/ContentFiles.h"

#include "engine/graphics/PictureDecoding.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace {

struct Extension {
    const char* suffix;
    platform::ImageType type;
};

constexpr Extension kExtensions[] = {
    {".tga", platform::ImageType::targa},
    {".bmp", platform::ImageType::bitmap},
    {".jpg", platform::ImageType::jpeg},
    {".png", platform::ImageType::png},
};

} // namespace

std::string dataPath(const std::string& name) {
    return std::string(ORUVEK_DATA_DIR) + "/" + name;
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, the same as an empty file.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool decodeData(const std::string& name, platform::DecodedImage& image) {
    for (const Extension& extension : kExtensions) {
        // The match is case-sensitive, and a name with no listed suffix returns false with the
        // image untouched.
        if (name.ends_with(extension.suffix))
            return decodePicture(dataPath(name).c_str(), extension.type, image);
    }
    return false;
}

// "gfx/mouse.tga" becomes "gfxmousetga", since GoogleTest accepts no slashes or dots in
// parameterized test names.
std::string testNameOf(const std::string& fileName) {
    std::string name;
    for (char c : fileName)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}
