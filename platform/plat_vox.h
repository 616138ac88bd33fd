// The music player object: Ogg tracks played as a stream into the mixer.
#pragma once

// The operations in their table order; the callers read no result.
class Vox {
public:
    virtual void Open(const char* szPath) = 0;               // 0: a game-folder name; read as it plays
    virtual void Play() = 0;                                 // 1: starts, or resumes after Pause
    virtual void Pause() = 0;                                // 2: halts and keeps the position
    virtual void Close() = 0;                                // 3: stops and closes; harmless with none open
    virtual void SetLoop(int iCount) = 0;                    // 4: plays the track iCount more times, seamlessly
    virtual void Reserved5() {}                              // 5: never called
    virtual void SetVolume(float fVolume) = 0;               // 6: 0..1 at once; cancels a fade
    virtual void Reserved7() {}                              // 7: never called
    virtual void Fade(float fFrom, float fTo, int iMs) = 0;  // 8: linear in gain over iMs of play
    virtual void Release() = 0;                              // 9: destroys the player

protected:
    virtual ~Vox() {}
};

// The player, or null when music cannot be played (music then stays off).
Vox* CreateVox();
