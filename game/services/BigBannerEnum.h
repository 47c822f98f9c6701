#pragma once

// The corner of the medium-rectangle banner (IAdManager::BigBannerEnum).
enum class BigBannerEnum { LeftBottom = 0, RightBottom = 1, LeftTop = 2, RightTop = 3 };
