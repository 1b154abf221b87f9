#include "folder_files.h"

namespace demo {

namespace {

using enum FileKind;
using enum Content;

constexpr FolderFile files[] = {
    // The start and the contents page.
    {"SPLASHSCREEN.jpg", Picture, {348, 462}, Splash, "KALVERA"},
    // Button faces, drawn centred on their buttons at their own size: each
    // covers the largest button it goes on at 1280 x 1024 (the record panel's
    // 4000 twips across, the detail views' NEXT PLANT 700 down; the video
    // page's two buttons of 4305 x 1095), so no band of the back colour shows.
    {"GRAYSTONE_2.GIF", Picture, {448, 88}, Stone, ""},
    {"GRAYSTONE_3.GIF", Picture, {480, 128}, DarkStone, ""},
    {"contents BACKGROUND 800x600 .BMP", Picture, {800, 600}, Contents, "WILD PLANTS OF KALVERA"},
    {"contents page 1024x768.bmp", Picture, {1024, 768}, Contents, "WILD PLANTS OF KALVERA"},
    // The name pages and the special searches.
    {"selection words.bmp", Picture, {800, 600}, SelectionWords, ""},
    // The slide show.
    {"BACKFORM_PICTURE.jpg", Picture, {800, 600}, GetReady, "THE SLIDE SHOW"},
    // The information pages.
    {"BACKGROUNDINFO.jpg", Picture, {800, 600}, Information, ""},
    {"BACKGROUNDINFO 1024.jpg", Picture, {1024, 768}, Information, ""},
    {"recognitions 800.JPG", Picture, {800, 600}, Recognitions, "RECOGNITIONS"},
    {"recognitions 1024.JPG", Picture, {1024, 768}, Recognitions, "RECOGNITIONS"},
    {"INTRODUCTION.rtf", Document, {}, Introduction, "INTRODUCTION"},
    {"INTRODUCTION1.rtf", Document, {}, Introduction, "INTRODUCTION", true},
    {"ABOUT.rtf", Document, {}, About, "ABOUT"},
    {"ABOUT1.rtf", Document, {}, About, "ABOUT", true},
    {"features.rtf", Document, {}, Features, "FEATURES"},
    {"features1.rtf", Document, {}, Features, "FEATURES", true},
    // The tutorial videos and their page. The page looks for them as
    // VIDEOS\<name> on the drives D: to Z:, that is, on the disc.
    {"VIDEO.bmp", Picture, {800, 600}, VideoPage, "TUTORIAL VIDEOS"},
    {"VIDEOS/intro.mpg", Video, {352, 240}, VideoWelcome, "WELCOME TO THE WILD PLANTS OF KALVERA"},
    {"VIDEOS/common.mpg", Video, {352, 240}, Tutorial, "THE COMMON NAMES PAGE"},
    {"VIDEOS/SCIENTIFIC.mpg", Video, {352, 240}, Tutorial, "THE SCIENTIFIC NAMES PAGE"},
    {"VIDEOS/special.mpg", Video, {352, 240}, Tutorial, "THE SPECIAL SEARCHES"},
    {"VIDEOS/Thumbnails.mpg", Video, {352, 240}, Tutorial, "THE THUMBNAILS PAGES"},
    {"VIDEOS/slideshow.mpg", Video, {352, 240}, Tutorial, "THE SLIDE SHOW"},
    {"VIDEOS/DEFRAG.MPG", Video, {352, 240}, Tutorial, "DEFRAGMENT YOUR HARD DRIVES"},
    {"VIDEOS/windows.mpg", Video, {352, 240}, Tutorial, "TURN OFF SYSTEM STANDBY"},
};

} // namespace

std::span<const FolderFile> folderFiles() { return files; }

} // namespace demo
