#pragma once
// Excerpt: a piece of outside input (a file's text, a name from the command line, a web answer)
// made safe to put in a message: quoted, control and non-ASCII bytes escaped, and cut after a
// few dozen bytes so that a huge input cannot make a huge message. Used by every loader and
// parser that quotes what it was given.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// "abc" for abc; "a\nb" for a newline; a longer input keeps its first iMaxBytes bytes and ends in
// "..." followed by its total size, e.g. "aaaa..." (131072 bytes).
std::string Excerpt(std::string_view s, std::size_t iMaxBytes = 48);

}  // namespace engine
