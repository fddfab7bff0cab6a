#include "cellterm/font_file.hpp"

#include <cerrno>
#include <system_error>

namespace cellterm {

OpenFile open_font_file(const std::string& path, std::string& error) {
    // `why` is errno as the failing call left it (0: no reason), taken before anything else
    // can change it.
    const auto unreadable = [&](int why) {
        error = "cannot read the font file " + path;
        if (why != 0) error += ": " + std::error_code(why, std::generic_category()).message();
        return OpenFile{};
    };
    OpenFile file(std::fopen(path.c_str(), "rb"));
    if (!file) return unreadable(errno);
    if (std::fgetc(file.get()) == EOF) return unreadable(std::ferror(file.get()) ? errno : 0);
    std::rewind(file.get());
    return file;
}

}  // namespace cellterm
