/*
 * Lists clothing styles, the parts an outfit is made of, and the character's faces.
 */
#pragma once

namespace Program::Model::Domain::Type {

enum class ClothesStyleType { Ordinary, Work, DressUp, Sportswear, Costume };

// Hair is 0 and Fullset 7. EventBoxItemType orders its clothes differently, with Top straight
// after Hair, so the two cannot be converted by an offset.
enum class ClothesPartsType {
    None = -1,
    Hair,
    Onepiece,
    Top,
    Bottoms,
    Accessory_Body,
    Accessory_Hand,
    Accessory_Face,
    Fullset
};

/// `EumSize` counts the faces and is none itself.
enum class NuvoFaceType {
    None,
    Smile,
    Laugh,
    Evilsmile,
    Sad,
    Angry,
    Shock,
    Confuse,
    Speechless,
    Giveup,
    Tired,
    Blur,
    Eat,
    Sparkle,
    Laugh2,
    Think,
    Discomfort,
    Disturbed,
    Pity,
    Bored,
    Angry2,
    Perv,
    Fish,
    Sad2,
    Speechless2,
    Confused2,
    Sparkle2,
    Giveup2,
    Speechless3,
    Laugh3,
    Perv2,
    Nervous,
    Blank,
    Sparkle3,
    Shock2,
    Smile2,
    Smile3,
    Smile4,
    Angry3,
    Laugh4,
    Sad3,
    Speechless4,
    Angry4,
    Blank2,
    Whine,
    // Equals 45, as None is 0 and Whine 44. New faces must go before it to be counted.
    EumSize
};

}
