"""The settings page as every screen that offers it lays it out (the menu, the hunt's pause panel
and the classic title): one "SettingsPage" object whose hidden child "Settings" is the page. Its
sliders and switches are laid out on the 1280 by 800 reference screen, over everything else the
screen shows (retained UI depth DEPTH and up). src/progress/SettingsPage.cpp gives them life.
"""

DEPTH = 26
CREAM = [0.98, 0.92, 0.75, 1]
WOOD = [0.85, 0.72, 0.38, 1]
HANDLER = '@SettingsPage:SettingsPage.'

# object name prefix, caption, the component's slider and figure fields
SLIDERS = [('Look', 'Look sensitivity', 'lookSlider', 'lookValue'),
           ('Scope', 'Scope sensitivity', 'scopeSlider', 'scopeValue'),
           ('Size', 'Control size', 'sizeSlider', 'sizeValue'),
           ('Opacity', 'Control opacity', 'opacitySlider', 'opacityValue'),
           ('Gyro', 'Gyroscope sensitivity', 'gyroSlider', 'gyroValue')]
# object name prefix, handler, the component's caption field
SWITCHES = [('Invert', 'InvertLook', 'invertLabel'), ('LeftHanded', 'LeftHanded', 'leftHandedLabel'),
            ('GyroAim', 'GyroAim', 'gyroLabel'), ('Calls', 'StagCalls', 'callsLabel'), ('Sound', 'Sound', 'soundLabel'),
            ('Music', 'Music', 'musicLabel')]


def _label(name, text, rect, size, depth, align='left', color=CREAM):
    return {'name': name, 'components': [{'type': 'UILabel', 'text': text, 'rect': rect, 'color': color, 'fontSize': size,
                                          'align': align, 'depth': depth}]}


def _widget(name, rect, color, depth):
    return {'name': name, 'components': [{'type': 'UIWidget', 'rect': rect, 'color': color, 'depth': depth}]}


def _button(name, rect, handler, click, depth, children=(), caption='', color=WOOD):
    return {'name': name, 'components': [{'type': 'UIButton', 'rect': rect, 'color': color, 'caption': caption, 'depth': depth,
                                          'onClick': [HANDLER + handler], 'clickSound': click}], 'children': list(children)}


def settings_page(click):
    """The "SettingsPage" object; click: the sound of every button's press."""
    d = DEPTH
    children = [_widget('SettingsShade', [0, 0, 1280, 800], [0, 0, 0, 0.6], d),
                _widget('SettingsBox', [190, 36, 900, 718], [0.1, 0.08, 0.06, 0.96], d + 1),
                _label('SettingsTitle', 'Settings', [190, 46, 900, 70], 52, d + 2, align='center')]
    fields = {}
    for i, (prefix, caption, slider_field, figure_field) in enumerate(SLIDERS):
        y = 130 + 66 * i
        track = [560, y + 16, 340, 20]
        name = f'Settings{prefix}Slider'
        children.append(_label(f'Settings{prefix}Name', caption, [230, y, 320, 52], 27, d + 2))
        children.append({'name': name, 'components': [
            {'type': 'UIWidget', 'rect': track, 'color': [0.25, 0.2, 0.15, 1], 'depth': d + 2},
            {'type': 'UISlider', 'rect': [550, y, 360, 52], 'foreground': f'@{name}Fill:UIWidget', 'thumb': f'@{name}Thumb:UIWidget',
             'onChange': [HANDLER + 'Slid']}],
            'children': [_widget(f'{name}Fill', track, WOOD, d + 3), _widget(f'{name}Thumb', [560, y + 4, 26, 44], CREAM, d + 4)]})
        children.append(_label(f'Settings{prefix}Value', '100 %', [920, y, 140, 52], 28, d + 2, align='right'))
        fields[slider_field] = f'@{name}:UISlider'
        fields[figure_field] = f'@Settings{prefix}Value:UILabel'
    for i, (prefix, handler, caption_field) in enumerate(SWITCHES):
        rect = [230 + 420 * (i % 2), 466 + 68 * (i // 2), 400, 58]
        children.append(_button(f'Settings{prefix}Button', rect, handler, click, d + 2, color=[0.2, 0.16, 0.12, 1], children=[
            _label(f'Settings{prefix}Text', '', rect, 28, d + 3, align='center')]))
        fields[caption_field] = f'@Settings{prefix}Text:UILabel'
    children.append(_button('SettingsBackButton', [440, 676, 400, 58], 'Close', click, d + 2, caption='Back'))
    return {'name': 'SettingsPage', 'components': [{'type': 'SettingsPage', 'page': '@Settings', **fields}],
            'children': [{'name': 'Settings', 'active': False, 'children': children}]}
