// The size texts and the drive fields, for ready drives, drives that are not ready and volumes
// too big for the system's 32-bit cluster count.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sysinfo/drive_figures.h"
#include "sysinfo/size_texts.h"

namespace tw {
namespace {

TEST(SizeTexts, ShortFormStepsAtOneThousand) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00  bytes"},
        {512, "512.00  bytes"},
        {1000, "1000.00  bytes"},
        {1001, "0.98  KB"},
        {1024, "1.00  KB"},
        {1023999, "1000.00  KB"},
        {1024001, "0.98  MB"},
        {5368709120ull, "5.00  GB"},
        {1099511627776ull, "1.00  TB"},
        {1125899906842624ull, "1.00  PB"},
        {18446744073709551615ull, "16.00  EB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatShortSize(c.bytes), c.text) << c.bytes;
}

TEST(SizeTexts, GroupedFormShowsEveryDigit) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 bytes"},
        {100, "100 bytes"},
        {999, "999 bytes"},
        {1000, "1 000 bytes"},
        {1234567, "1 234 567 bytes"},
        {1000000, "1 000 000 bytes"},
        // Past 2^53, where a double would lose the last digits.
        {18446744073709551615ull, "18 446 744 073 709 551 615 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGroupedBytes(c.bytes), c.text) << c.bytes;
}

TEST(DriveFigures, ReadyVolume) {
    // 8 sectors of 512 bytes per cluster, 10 GiB of which 4 GiB free.
    const DriveFieldTexts texts = MakeDriveFieldTexts(VolumeSpace{10737418240ull, 4294967296ull},
                                                      VolumeGeometry{8, 512, 2621440});
    EXPECT_EQ(texts.usedBytes, "6 442 450 944 bytes");
    EXPECT_EQ(texts.usedShort, "6.00  GB");
    EXPECT_EQ(texts.freeBytes, "4 294 967 296 bytes");
    EXPECT_EQ(texts.freeShort, "4.00  GB");
    EXPECT_EQ(texts.totalBytes, "10 737 418 240 bytes");
    EXPECT_EQ(texts.totalShort, "10.00  GB");
    EXPECT_EQ(texts.sectorsPerCluster, "8");
    EXPECT_EQ(texts.bytesPerSector, "512");
    // All clusters of the volume, not the free ones.
    EXPECT_EQ(texts.clusterCount, "2621440");
    EXPECT_EQ(texts.minimumFileSize, "4096 bytes");
}

TEST(DriveFigures, WhatTheVolumeCannotReportShowsADash) {
    const std::string dash = kNoFigure;
    struct Case {
        const char* what;
        std::optional<VolumeSpace> space;
        std::optional<VolumeGeometry> geometry;
        bool spaceShown, geometryShown;
    };
    const std::vector<Case> cases = {
        {"not ready", std::nullopt, std::nullopt, false, false},
        {"no space", std::nullopt, VolumeGeometry{8, 512, 100}, false, true},
        {"no geometry", VolumeSpace{409600, 0}, std::nullopt, true, false},
        {"empty geometry", VolumeSpace{409600, 0}, VolumeGeometry{0, 512, 100}, true, false},
        {"more free than total", VolumeSpace{100, 200}, VolumeGeometry{8, 512, 100}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DriveFieldTexts t = MakeDriveFieldTexts(c.space, c.geometry);
        for (const std::string* field :
             {&t.usedBytes, &t.usedShort, &t.freeBytes, &t.freeShort, &t.totalBytes, &t.totalShort})
            EXPECT_EQ(*field == dash, !c.spaceShown) << *field;
        for (const std::string* field :
             {&t.sectorsPerCluster, &t.bytesPerSector, &t.minimumFileSize})
            EXPECT_EQ(*field == dash, !c.geometryShown) << *field;
        // The count needs both.
        EXPECT_EQ(t.clusterCount == dash, !(c.spaceShown && c.geometryShown)) << t.clusterCount;
    }
}

TEST(DriveFigures, ClusterCountComesFromTheSixtyFourBitTotal) {
    // 32 TiB in 4 KiB clusters is 2^33 clusters; the system's 32-bit count stops at 2^32 - 1.
    const std::uint64_t total = 35184372088832ull;
    const VolumeGeometry geometry{8, 512, 0xFFFFFFFFu};
    EXPECT_EQ(ClusterCount(VolumeSpace{total, 0}, geometry), 8589934592ull);
    EXPECT_EQ(MakeDriveFieldTexts(VolumeSpace{total, 0}, geometry).clusterCount, "8589934592");
    // A cluster larger than 4 GiB in all does not overflow the cluster size.
    EXPECT_EQ(ClusterSize(VolumeGeometry{0x10000, 0x10000, 1}), 0x100000000ull);
}

}  // namespace
}  // namespace tw
