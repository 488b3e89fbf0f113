#!/usr/bin/env python3
"""Copies a story folder for the web build, with its WAV sounds as OGG Vorbis.

    scripts/web_story.py STORY_DIR OUT_DIR

A page downloads every sound before the game starts, and a WAV clip costs ten times its OGG
(SDL_mixer plays both). Each .wav becomes a .ogg (Debian's oggenc), and every JSON string that
names one of them is rewritten to name the .ogg; every other file is copied as it is. A file
whose copy is newer than its source is left alone, so a second run converts nothing; when
anything changed, OUT_DIR.stamp is touched (the web build packages the copy again then).
Prints what the sounds weigh before and after.
"""
import json
import os
import shutil
import subprocess
import sys


def main(source, out):
    source, out = os.path.abspath(source), os.path.abspath(out)
    sounds = {}  # the story's path of each .wav → of its .ogg
    wanted = set()
    changed = False
    before = after = 0
    for folder, _, files in os.walk(source):
        for name in files:
            src = os.path.join(folder, name)
            relative = os.path.relpath(src, source)
            if name.lower().endswith('.wav'):
                relative_ogg = relative[:-4] + '.ogg'
                sounds[relative.replace(os.sep, '/')] = relative_ogg.replace(os.sep, '/')
                dst = os.path.join(out, relative_ogg)
                if not up_to_date(src, dst):
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    subprocess.run(['oggenc', '--quiet', '-q', '3', '-o', dst, src], check=True)
                    changed = True
                before += os.path.getsize(src)
                after += os.path.getsize(dst)
            elif name.lower().endswith('.json'):
                continue  # written below, once every sound is known
            else:
                dst = os.path.join(out, relative)
                if not up_to_date(src, dst):
                    os.makedirs(os.path.dirname(dst), exist_ok=True)
                    shutil.copy2(src, dst)
                    changed = True
            wanted.add(os.path.normpath(dst))

    for folder, _, files in os.walk(source):
        for name in files:
            if not name.lower().endswith('.json'):
                continue
            src = os.path.join(folder, name)
            dst = os.path.join(out, os.path.relpath(src, source))
            with open(src, encoding='utf-8') as file:
                text = file.read()
            try:
                story = json.loads(text)
                text = json.dumps(renamed(story, sounds), ensure_ascii=False, indent=1) + '\n'
            except json.JSONDecodeError:
                pass  # copied as it is: the game reports the file and place itself
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            if not os.path.exists(dst) or open(dst, encoding='utf-8').read() != text:
                with open(dst, 'w', encoding='utf-8') as file:
                    file.write(text)
                changed = True
            wanted.add(os.path.normpath(dst))

    # Files of an earlier copy that the story no longer has.
    for folder, _, files in os.walk(out):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)
                changed = True
    stamp = out + '.stamp'
    if changed or not os.path.exists(stamp):
        with open(stamp, 'w'):
            pass
    print(f'sounds: {len(sounds)} clips, {before / 1e6:.1f} MB as WAV, {after / 1e6:.1f} MB as OGG')


def up_to_date(src, dst):
    return os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src)


def renamed(value, sounds):
    """The JSON value with each string that is a converted sound's path naming its .ogg."""
    if isinstance(value, str):
        return sounds.get(value, value)
    if isinstance(value, list):
        return [renamed(item, sounds) for item in value]
    if isinstance(value, dict):
        return {key: renamed(item, sounds) for key, item in value.items()}
    return value


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    main(sys.argv[1], sys.argv[2])
