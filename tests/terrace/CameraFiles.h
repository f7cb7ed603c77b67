#pragma once
// Small scene files of the camera and album screens, holding exactly the nodes and frame ranges
// they use. The terrace fixture writes them with its own (its buttons lead there); included by
// TerraceFixture.h after the file helpers it uses.

#include "../sharing/ShareFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace terracetest {

// One photo card: the picture, its plain frame and its best-shot frame.
inline std::string albumContents() {
    return R"({"root":{"type":"Node","size":[280,240],"anchor":[0.5,0.5],"children":[)" +
           sprite("album_contents_dummy_1", 140, 120) + "," +
           R"({"type":"Sprite","name":"album_frame_1","picture":"img/dot.png","size":[260,220],"position":[140,120]},)" +
           R"({"type":"Sprite","name":"best","picture":"img/dot.png","size":[260,220],"position":[140,120],"visible":false}]}})";
}

// One page: six cards in two columns and three rows, each with its label, and the turn's frames.
inline std::string albumList() {
    std::string children;
    const float xs[2] = {170, 470}, ys[3] = {650, 400, 150};
    for (int n = 1; n <= 6; ++n) {
        const float x = xs[(n - 1) % 2], y = ys[(n - 1) / 2];
        children += std::string(n > 1 ? "," : "") + R"({"type":"SceneFile","file":"album_contents.csb","name":"contents_0)" +
                    std::to_string(n) + R"(","position":[)" + std::to_string(x) + "," + std::to_string(y) + "]}," +
                    text("label_" + std::to_string(n), x, y - 125);
    }
    return R"({"root":{"type":"Node","size":[640,800],"children":[)" + children + R"(]},"timeline":{"lastFrame":195,"tracks":[)"
           R"({"node":"","property":"opacity","keys":[{"frame":0,"value":255},{"frame":30,"value":255},{"frame":60,"value":255},)"
           R"({"frame":80,"value":255},{"frame":110,"value":255},{"frame":130,"value":255},{"frame":145,"value":0},)"
           R"({"frame":180,"value":255},{"frame":195,"value":0}]}]}})";
}

inline std::string albumFile() {
    return R"({"root":{"type":"Node","size":[640,1136],"children":[)" + button("button_back", 80, 1080) + "," +
           text("nameText", 320, 1080) + "," +
           R"({"type":"SceneFile","file":"album_list.csb","name":"album_list_0","position":[0,200]},)"
           R"({"type":"SceneFile","file":"album_list.csb","name":"album_list_1","position":[0,200]},)" +
           group("album_control", text("text_page", 320, 50) + "," + button("button_prev", 120, 50) + "," + button("button_next", 520, 50),
                 R"(,"size":[640,100],"position":[0,100])") + "," +
           image("button_trash", 580, 1000, 100, 100) + "]}}";
}

// The camera's bar, laid out 960 wide as the game's is.
inline std::string cameraFile() {
    return R"({"root":{"type":"Node","size":[960,150],"children":[)" + button("Button_back", 110, 72, 150, 84) + "," +
           button("Button_sukusho_002", 560, 72, 190, 84) + "," + button("Button_sukusho_001", 830, 72, 190, 84) + "," +
           group("camera_frame", "") + "," + group("taget", "") + "]}}";
}

inline std::string cameraFrameFile() {
    return R"({"root":{"type":"Node","size":[330,264],"anchor":[0.5,0.5],"children":[)"
           R"({"type":"Sprite","name":"frame_1","picture":"img/dot.png","size":[330,264],"position":[165,132]},)" +
           button("Button_change", 326, 4, 60, 60) + "," + button("Button_cancel", 4, 260, 60, 60) + "]}}";
}

// A result popup: the buttons of every result popup and the extras given.
inline std::string resultPopup(const std::string& extra) {
    return popupFile(button("button_close", 520, 640, 60, 60) + "," + button("button_save", 100, 60) + "," +
                     button("button_twitter", 280, 60) + "," + button("button_facebook", 460, 60) + "," + extra);
}

// Every file of the two screens, by name below the resource root.
inline std::vector<std::pair<std::string, std::string>> cameraAndAlbumFiles() {
    return {
        {"album_contents.csb", albumContents()},
        {"album_list.csb", albumList()},
        {"album.csb", albumFile()},
        {"camera.csb", cameraFile()},
        {"camera_frame.csb", cameraFrameFile()},
        {"taget.csb", R"({"root":{"type":"Node","size":[130,130],"anchor":[0.5,0.5]}})"},
        {"popup_camera_character.csb",
         resultPopup(R"({"type":"Sprite","name":"frame_character_12","picture":"img/dot.png","size":[400,370],"position":[280,420]},)" +
                     button("buttun_albumsave", 280, 175, 240, 76))},
        {"popup_camera_height.csb", resultPopup(image("sample_img", 280, 420, 300, 533))},
        {"popup_camera_width.csb", resultPopup(image("Image_1", 280, 400, 560, 340) + "," + image("sample_img", 280, 410, 520, 300))},
        {"common_share_alert.csb", sharetest::dialogFile()},
        {"res/common_share_alert.csb", sharetest::dialogFile()},
        {"res/sound/se/common_btn.mp3", ""},
    };
}

} // namespace terracetest
