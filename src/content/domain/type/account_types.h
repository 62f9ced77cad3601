/*
 * Lists the sign-in providers, distribution channels and device platforms.
 */
#pragma once

namespace Program::Model::Domain::Type {

enum class AuthProviderType { Guest, Facebook, Portal, GPGS, GameCenter };

enum class ChannelType { AppStore, GooglePlay, Internal, OneStore };

/* None is -1, so iOS is 0 and Android 1. */
enum class DeviceType { None = -1, iOS, Android };

}
