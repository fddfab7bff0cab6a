// The font file, opened by either window: the SDL window reads its glyphs from it, the headless
// twin only makes sure that it could. So a font that cannot be read stops both alike, and both
// say why in the system's words.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace cellterm {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, CloseFile>;

// The font file at `path`, open for reading at its start once a first byte has been read from
// it (a folder opens, but cannot be read). Null when it cannot be had, with `error` saying
// "cannot read the font file <path>: <the system's reason>", or no reason for an empty file.
OpenFile open_font_file(const std::string& path, std::string& error);

}  // namespace cellterm
