#pragma once
// Every file of the program folder that the pages open by a fixed name (the
// page artwork, the information pages' documents, the tutorial videos), in one
// table: its name as the pages spell it, what kind of file it is, its size in
// pixels and what is drawn or written into it.
#include <QSize>
#include <span>
#include <string_view>

namespace demo {

enum class FileKind { Picture, Document, Video };

enum class Content {
    Splash,           // the splash page's picture: the title over a desert evening
    Stone,            // the button faces: a warm grey stone
    DarkStone,        // the video page's two long buttons: a darker, cooler stone
    Contents,         // the contents page: landscape, title, a calm strip for the buttons
    SelectionWords,   // the name pages and the special searches: sand with faint words
    GetReady,         // the slide show's get-ready page: dusk with saguaros
    Information,      // the information pages: a light landscape behind the document
    Recognitions,     // the recognitions page: the thanks, over a landscape
    VideoPage,        // the tutorial-video page: landscape and a film strip
    Introduction,     // the introduction page's document
    About,            // the about page's document
    Features,         // the features page's document
    Tutorial,         // a tutorial video: its title over a desert evening
    VideoWelcome,     // the tutorial videos' introduction: its title over a desert midday
};

struct FolderFile {
    std::string_view name;    // relative to the program folder, exactly as the pages spell it
    FileKind kind;
    QSize size;               // pixels; for a document, none
    Content content;
    std::string_view title;   // the words drawn on it, or the video's subject
    bool wide = false;        // a document's version for screens 1100 pixels wide and more
};

std::span<const FolderFile> folderFiles();

} // namespace demo
