// Starts the media framework once, the way the program does, so that it writes
// its plugin registry to the file GST_REGISTRY names. The end-to-end runs then
// read that file instead of each scanning every plugin again.
#include <QCoreApplication>
#include <QMediaPlayer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("GST_REGISTRY")) {
        std::fprintf(stderr, "GST_REGISTRY names no file\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    QMediaPlayer player;
    return 0;
}
