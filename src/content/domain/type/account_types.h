#pragma once

namespace Program::Model::Domain::Type {

enum class AuthProviderType { Guest, Facebook, Portal, GPGS, GameCenter };

enum class ChannelType { AppStore, GooglePlay, Internal, OneStore };

}
