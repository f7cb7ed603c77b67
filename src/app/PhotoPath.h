#pragma once
// Where the picture of a photo record is read from. The album and the catalogue's card both go
// through here, so a photo name means the same file on every screen.
//
//   resolve("1767225600.png")   the camera's photos: a plain name in the writable folder
//   resolve("img/album_1.png")  the album tutorial's pictures: a name inside the resource roots
//
// Photo names come from the player's database, which other programs can write, so they are
// outside input: a plain name must be one file name (not "." or ".."), and a name with '/' must
// stay inside the resource roots (no "..", not absolute, no scheme, no backslash). A refused
// name or a file that is not there gives "", and the caller leaves that slot empty.

#include <string>

class PhotoPath {
public:
    static std::string resolve(const std::string& name);  // full path of the picture, or "" (refused or missing)
};
