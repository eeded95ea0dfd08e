/*
 * Loads music providers from short texts and checks the order in which they hand out songs.
 */
#include "metaui/audio/WBNMusicProvider.h"

#include <gmock/gmock.h>

#include "support/IsolatedTest.h"

namespace {

using WBNMusicProviderTest = IsolatedTest;

// Returns the names of the first `count` songs; an empty name stands for a turn without a song.
std::vector<std::string> FirstSongs(const std::string& fields, int count) {
    const auto provider = LoadValue<std::shared_ptr<WBNMusicProvider>>(DataNode::Parse(fields, "test"));
    std::vector<std::string> names;
    while (std::ssize(names) < count) {
        const auto song = provider->GetNextSong();
        names.push_back(song ? song->name() : "");
    }
    return names;
}

TEST_F(WBNMusicProviderTest, PhrasesAlternateWithBridgesAndOnlyALoneTrackRepeats) {
    const auto songs = FirstSongs(
        "{phraseList: [{audioHook: effects/tap, weight: 9}, {audioHook: effects/tick}], bridgeList: [{audioHook: "
        "effects/coin}]}",
        20);
    // Phrases stand at even places and bridges at odd ones, so a phrase is compared with the one
    // two places on.
    for (size_t i = 0; i + 2 < songs.size(); i += 2) {
        EXPECT_NE(songs[i], songs[i + 2]);
        EXPECT_EQ(songs[i + 1], "coin");
    }
    EXPECT_THAT(FirstSongs("{phraseList: [{audioHook: effects/tap}]}", 3), testing::Each("tap"));
    EXPECT_THAT(FirstSongs("{}", 2), testing::Each(""));
}

}  // namespace
