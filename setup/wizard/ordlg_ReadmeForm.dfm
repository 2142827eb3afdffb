object ReadmeForm: TReadmeForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Readme information'
  ClientHeight = 368
  ClientWidth = 470
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Scaled = False
  OnCreate = FormCreate
  object LeftPanel: TPanel
    Left = 0
    Top = 0
    Width = 136
    Height = 316
    Align = alLeft
    BevelOuter = bvNone
    object ThemeBitmap: TImage
      Left = 0
      Top = 0
      Width = 136
      Height = 316
      Align = alClient
      Center = True
    end
  end
  object BottomPanel: TPanel
    Left = 0
    Top = 316
    Width = 470
    Height = 52
    Align = alBottom
    BevelOuter = bvNone
    object Bevel1: TBevel
      Left = 8
      Top = 6
      Width = 454
      Height = 2
      Shape = bsTopLine
    end
    object BackBtn: TTranslateBitBtn
      Left = 206
      Top = 17
      Width = 80
      Height = 25
      Caption = '< Previous'
      GLID = 4
      OnClick = BackBtnClick
    end
    object ProceedBtn: TTranslateBitBtn
      Left = 286
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Next >'
      Default = True
      GLID = 5
      OnClick = ProceedBtnClick
    end
    object CancelBtn: TTranslateBitBtn
      Left = 382
      Top = 17
      Width = 80
      Height = 25
      Caption = 'Cancel'
      Cancel = True
      GLID = 6
      OnClick = CancelBtnClick
    end
  end
  object ContentPanel: TPanel
    Left = 136
    Top = 0
    Width = 334
    Height = 316
    Align = alClient
    BevelOuter = bvNone
    object Label1: TTranslateLabel
      Left = 12
      Top = 12
      Width = 310
      Height = 32
      AutoSize = False
      Caption = 'Please read the information below before you install this software on your computer.'
      WordWrap = True
      GLID = 8
    end
    object Information: TRichEdit
      Left = 12
      Top = 48
      Width = 310
      Height = 256
      Lines.Strings = (
        'Put the readme information in this TRichEdit control.')
      ReadOnly = True
      ScrollBars = ssVertical
      TabStop = False
    end
  end
end
